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

// The encoding of a file that comes from outside the program (a point file a user chooses). Such a file is
// CP932 unless it shows itself UTF-8, judged once from its start:
// - the UTF-8 byte-order mark EF BB BF at the very start, and the bytes behind it valid UTF-8;
// - or, without the mark, bytes that are valid UTF-8 and hold a three- or four-byte character (kanji,
//   kana, full-width forms: Japanese text in UTF-8 is often valid CP932 as well, but CP932 text practically
//   never holds such a sequence);
// - or, without the mark, bytes that are valid UTF-8 whose characters beyond ASCII are all two-byte ones,
//   and are not valid CP932 (a lead byte without its trail byte, a byte CP932 has no character for, an
//   unassigned code).
// Everything else reads as CP932, exactly as the program's own files: pure ASCII, a valid CP932 file
// without the mark whose bytes beyond ASCII would be two-byte UTF-8 characters only (half-width katakana
// in pairs such as "ﾃｽ" are the UTF-8 of "ý": CP932 wins), every other CP932 file, a mark in front of
// CP932 bytes, and bytes that are neither.
enum class TextEncoding { Cp932, Utf8 };
// The number of bytes from the start of a file that the judgement sees: the reader's first buffer.
inline constexpr size_t encodingSampleBytes = size_t{1} << 16;
// `head` is the start of the file, its mark included; `wholeFile` tells whether it is all of the file (a
// line cut at the end of a partial head is left out of the judgement).
TextEncoding judgeEncoding(std::string_view head, bool wholeFile);
// The UTF-8 byte-order mark, which the readers of outside files skip at the start of a file.
inline constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
// Whether the text is UTF-8 throughout (no overlong form, no surrogate, nothing above U+10FFFF). With
// `cutAtEnd`, a character cut off by the end of the text is no fault.
bool isValidUtf8(std::string_view text, bool cutAtEnd = false);
// Whether every byte of the text belongs to a character CP932 has (what cp932ToUtf8 decodes without its
// replacement). With `cutAtEnd`, a lead byte cut off by the end of the text is no fault.
bool isValidCp932(std::string_view text, bool cutAtEnd = false);

}  // namespace rt
