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
// CP932 unless it shows itself UTF-8. Lines of ASCII are the same bytes in both, so the judgement waits for
// the first line that holds a byte above 0x7F and is made once, for that line and all that follow, from a
// sample of the lines beyond ASCII from that line on: it reads on across lines of ASCII until it has
// encodingSampleBytes of such lines (cut after its last line end) or the end of the file, so that names
// that come thousands of plainly numbered points apart are judged together. The file is UTF-8 when
// - it starts with the UTF-8 byte-order mark EF BB BF (then its first line is the line the judgement
//   waits for) and the bytes behind it are valid UTF-8;
// - or, without the mark, the sample is valid UTF-8, holds a character of three or four bytes, and every
//   such character is one that Japanese text uses (isJapaneseTextCharacter). This holds even where the
//   same bytes are valid CP932 too: Japanese text in UTF-8 often is (its bytes 0xA1 to 0xBF read as
//   half-width katakana), and then the UTF-8 reading wins. CP932 text reads as such UTF-8 only by chance:
//   its common kanji (lead bytes 0x88 to 0x9F) and its hiragana cannot start a UTF-8 character, and its
//   level-2 kanji (0xE0 to 0xEA) followed by a full-width character mostly read as characters of other
//   scripts ("槇２", EA A0 82 51, is U+A802 and "Q"). Not all: a CP932 file whose only names beyond ASCII
//   start with one of 481 level-2 kanji (lead bytes 0xE2 to 0xE9, trail bytes 0x80 to 0xBF) followed by a
//   full-width digit or capital letter, a katakana from "ァ" to "ミ", a half-width katakana from "｡" to "ｿ"
//   or a kanji whose trail byte is ASCII (0x40 to 0x7E) is taken for UTF-8 ("莉子", E4 BB 8E 71, reads
//   "从q", "菫１" "係P", "笙ア" "♃A"; 竭 and 繚 count only before a half-width katakana). 20 of those
//   kanji are jōyō or jinmeiyō kanji: 笙 羞 羚 苺 茉 莉 菫 辣 迪 逞 驍 and the old forms 纖 莊 謠 讓 陷 險
//   雜 驗 髮. So is a file whose only names start with a user-defined character (256 of those with lead
//   bytes 0xF0 to 0xF4 and a trail byte 0x80 to 0xBF) before a character whose two bytes both lie in 0x80
//   to 0xBF (many kanji, a hiragana from "ぁ" to "ち", a katakana from "ム" to "ヶ", a full-width small
//   letter): those read as characters of four bytes. One ordinary name in the sample (starting with a
//   common kanji or a hiragana) keeps such a file CP932;
// - or, without the mark, the sample is valid UTF-8 but not valid CP932 (a lead byte without its trail
//   byte, a byte CP932 has no character for, an unassigned code): whatever characters it holds, a CP932
//   reading could only garble it.
// Everything else reads as CP932, exactly as the program's own files: pure ASCII; valid CP932 whose bytes
// beyond ASCII would be two-byte UTF-8 characters only (half-width katakana in pairs such as "ﾃｽ" are the
// UTF-8 of "ý": CP932 wins) or would hold a character of three bytes that Japanese text does not use;
// every other CP932 file; a mark in front of CP932 bytes; and bytes that are neither.
enum class TextEncoding { Cp932, Utf8 };
// The most bytes of lines beyond ASCII the judgement sees (and the line end behind the line the limit
// falls on): a reader's buffer.
inline constexpr size_t encodingSampleBytes = size_t{1} << 16;
// `sample` starts at the start of a line: at the start of the file when `atFileStart` (only there a mark
// counts); lines of ASCII, anywhere in it or left out of it, do not change the judgement. `toEnd` tells
// whether the sample runs to the end of the file (a line cut at the end of a partial sample is left out of
// the judgement).
TextEncoding judgeEncoding(std::string_view sample, bool toEnd, bool atFileStart = true);
// Whether a character of three or four bytes in UTF-8 (U+0800 and above) is one that Japanese text uses,
// so that UTF-8 holding it reads as plausible Japanese:
// - U+2000-206F general punctuation (― ‐ ‘ ’ “ ” † ‡ ‥ … ‰ ′ ″ ※ ‼);
// - U+2070-20CF superscripts and subscripts (⁰ ² ₁) and currency signs (€ ₩), which names of points
//   and prices carry;
// - U+2100-23FF letterlike symbols (℃ № ℡ ™ Å), number forms (Ⅰ Ⅻ ⅰ ⅓), arrows (→ ⇒), mathematical
//   operators (∀ ∞ ∴ ≒ ≠ ≦ ∠ ⊥) and miscellaneous technical symbols (⌒);
// - U+2460-27BF enclosed alphanumerics (① ⑳ ⒜ Ⓐ), box drawing (─ ┼), block elements, geometric shapes
//   (■ □ ▲ △ ○ ◎ ●), miscellaneous symbols (★ ☆ ☎ ♪ ♂ ♀) and dingbats (✓ ❶);
// - U+2E80-2FFF CJK and Kangxi radicals and ideographic description characters (text copied out of PDF
//   documents carries radicals such as "⽇" in place of ideographs);
// - U+3000-30FF CJK symbols and punctuation (、 。 「 」 〒 々 〆 〇), hiragana and katakana;
// - U+3190-319F kanbun marks;
// - U+31F0-4DBF katakana phonetic extensions (ㇰ), enclosed CJK letters and months (㈱ ㊤), CJK
//   compatibility (㎡ ㍉ ㏍) and CJK unified ideographs extension A;
// - U+4E00-9FFF CJK unified ideographs;
// - U+F900-FAFF CJK compatibility ideographs (﨑 﨟);
// - U+FE30-FE4F CJK compatibility forms (vertical punctuation);
// - U+FF00-FFEF full-width forms (Ａ １ （ ） ～) and half-width katakana (U+FF61-FF9F);
// - every character of four bytes (U+10000 and above): emoji (📍 🏠), the kana supplement (hentaigana)
//   and the ideographic planes (𠮷). Their CP932 reading would start with a user-defined character (lead
//   bytes 0xF0 to 0xF4).
// Left out, though UTF-8 can hold them, are the other scripts and the private use area. The CP932 text that
// reads as UTF-8 of these blocks all the same is told at TextEncoding.
bool isJapaneseTextCharacter(char32_t c);
// The UTF-8 byte-order mark, which the readers of outside files skip at the start of a file (and of every
// line of a file they read as UTF-8).
inline constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
// Whether the text is UTF-8 throughout (no overlong form, no surrogate, nothing above U+10FFFF). With
// `cutAtEnd`, a character cut off by the end of the text is no fault.
bool isValidUtf8(std::string_view text, bool cutAtEnd = false);
// Whether every byte of the text belongs to a character CP932 has (what cp932ToUtf8 decodes without its
// replacement). With `cutAtEnd`, a lead byte cut off by the end of the text is no fault.
bool isValidCp932(std::string_view text, bool cutAtEnd = false);

}  // namespace rt
