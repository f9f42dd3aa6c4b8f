// Shift_JIS as Windows writes it (CP932) and the program's UTF-8 texts.
//
// Widths and cuts of fixed-width fields are counted in CP932 bytes: ASCII and half-width katakana take
// one byte, every other character two. A character that CP932 cannot hold is written as "?".
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string utf8ToCp932(std::string_view utf8);
std::string cp932ToUtf8(std::string_view cp932);

// Width in CP932 bytes of a UTF-8 text, as written to a file ("?" for a character CP932 cannot hold).
int sjisByteWidth(std::string_view utf8);
// Width in CP932 bytes of one code point that CP932 can hold.
inline int sjisCharWidth(char32_t c) { return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2; }

// Decodes the code point starting at text[pos] and advances pos; an invalid byte reads as itself.
char32_t nextCodePoint(std::string_view text, size_t& pos);

// Whether a byte opens a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC). Half-width katakana
// (0xA1-0xDF) are single bytes.
inline bool isCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Pads CP932 bytes with blanks, or cuts them, to exactly `width` bytes. A double-byte character that the
// cut would split is dropped and a blank takes its place. A lead byte at the very end of the text (a
// broken character) counts as one byte.
std::string padCp932ToWidth(std::string_view cp932, size_t width);
// The same, appended to `out`.
void appendCp932PaddedToWidth(std::string& out, std::string_view cp932, size_t width);
// Whether every byte is ASCII (then UTF-8 and CP932 forms are the same bytes).
bool isAscii(std::string_view text);
// Whether CP932 holds every character of a UTF-8 text, so that nothing of it would be written as "?".
bool fitsCp932(std::string_view utf8);

}  // namespace rt
