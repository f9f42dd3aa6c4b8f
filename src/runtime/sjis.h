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
// that come thousands of plainly numbered points apart are judged together. A file that cannot be read
// ahead (a pipe: standard input, a FIFO) is judged from the lines beyond ASCII among the encodingSampleBytes
// of it from that line on that the reader's buffer holds. The file is UTF-8 when
// - it starts with the UTF-8 byte-order mark EF BB BF (then its first line is the line the judgement
//   waits for) and the bytes behind it are valid UTF-8;
// - or, without the mark, the sample is valid UTF-8, holds a character of three or four bytes, and every
//   such character is one that Japanese text uses (isJapaneseTextCharacter). This holds even where the
//   same bytes are valid CP932 too: Japanese text in UTF-8 often is (its bytes 0xA1 to 0xBF read as
//   half-width katakana), and then the UTF-8 reading wins;
// - or, without the mark, the sample is valid UTF-8 but not valid CP932 (a lead byte without its trail
//   byte, a byte CP932 has no character for, an unassigned code): whatever characters it holds, a CP932
//   reading could only garble it.
// Everything else reads as CP932, exactly as the program's own files: pure ASCII, every other CP932 file, a
// mark in front of CP932 bytes, and bytes that are neither.
//
// Where the rule errs, counted on files of one line "A01,1,<name>,0.000,0.000" CR LF judged alone:
// - CP932 read as UTF-8. CP932 text is such UTF-8 only by chance: its common kanji (lead bytes 0x88 to
//   0x9F) and its hiragana cannot start a UTF-8 character, so one ordinary name in the sample keeps a file
//   CP932. Among the files taken for UTF-8 are those whose only names beyond ASCII are these:
//   - one of 481 level-2 kanji (lead bytes 0xE2 to 0xE9, trail bytes 0x80 to 0xBF), each before some of
//     these: a half-width katakana from "｡" to "ｿ", or a double-byte character whose lead byte is 0x81 to
//     0x9F and whose trail byte is ASCII (0x40 to 0x7E): punctuation and signs (、 。 ・ ー （ ） 「 」 ＋ －),
//     full-width digits and capital letters, katakana from "ァ" to "ミ", Cyrillic letters, ① to ⑳, Ⅰ to Ⅹ,
//     and the kanji whose trail byte is ASCII. Most such pairs read as characters of other scripts ("槇２",
//     EA A0 82 51, is U+A802 and "Q") and stay CP932; these read as kanji or symbols ("莉子", E4 BB 8E 71,
//     is "从q", "菫１" "係P", "笙ア" "♃A"). 20 of those kanji are jōyō or jinmeiyō kanji: 笙 羞 羚 苺 茉 莉
//     菫 辣 迪 逞 驍 and the old forms 纖 莊 謠 讓 陷 險 雜 驗 髮. Those followers are the whole list for names
//     of two characters only: in longer names many more second characters do so ("莉つ子");
//   - one of 30 kanji of the NEC-selected IBM extension (0xEE80 to 0xEE9D, 蕫 to 鄧) before the same
//     followers: they read as U+E000 to U+E757. Windows and this program write those kanji as their codes
//     in the IBM extension (0xFB9C to 0xFBB9), so only files of other programs hold them;
//   - one of 23 of the 1880 user-defined characters (0xF09A, 0xF09B, 0xF09F, 0xF0A0 to 0xF0B2, 0xF3A0)
//     before a double-byte character whose bytes both lie in 0x80 to 0xBF (signs such as "÷" and "○",
//     full-width small letters, hiragana from "ぁ" to "ち", katakana from "ム" to "ヶ", Greek and Cyrillic
//     letters, box drawing, many kanji; 0xF09A before none of them) or before two half-width katakana: the
//     four bytes read as kana supplements, emoji, ideographs of the extensions or a variation selector;
//   - a half-width katakana from "ﾂ" to "ﾟ" (0xC2 to 0xDF, the lead bytes of two-byte UTF-8) before some
//     pairs of double-byte characters ("ﾃｽﾄ大橋", C3 BD C4 91 E5 8B B4, is "ýđ勴"): 0.42% of the names
//     of such a katakana and two double-byte characters, 1.61% where both are level-1 kanji; no name of
//     one or two characters;
//   - a character whose trail byte is 0xEE and whose lead byte is 0x81 to 0x9F (ゐ, 稲 介 基 駒 乞 咋 腫 情
//     扇 宅 悌 軟 誹 俸 矢 齢, 偃 咒 夭 幟 懣 晟 樶 溥) before a character whose bytes are 0x81 to 0x9D then
//     0x80 to 0xBF (基準, 矢部, 駒込, 稲村, 扇町): 0xEE and those two bytes read as U+E000 to U+E757 (1545
//     of the 1585 such followers do), so the name is UTF-8 where a half-width katakana from "ﾂ" to "ﾟ",
//     one of 479 of the level-2 kanji above or one of the 30 NEC-selected kanji stands before it
//     ("ﾃｽﾄ基準", "ﾎｰﾙ基準", "ﾄ基準1"; "基準点" and "ｿ基準" stay CP932).
// - UTF-8 read as CP932, where its bytes are valid CP932 as well:
//   - text whose characters beyond ASCII are all of two bytes (U+0080 to U+07FF: accented Latin letters,
//     Greek, Cyrillic, signs such as "°" "±" "µ"), whose CP932 reading is half-width katakana ("35°" reads
//     "35ﾂｰ"). This is kept on purpose: CP932 half-width katakana in pairs are the same bytes ("ﾃｽ" is the
//     UTF-8 of "ý"). 930 of the 1920 two-byte characters at the end of a name do so;
//   - text that holds a character of three or four bytes that isJapaneseTextCharacter leaves out (another
//     script, such as the Vietnamese "ạ", E1 BA A1): then its Japanese names are garbled as well. After
//     "東京都", at the end of a name: 7238 of the 28168 three-byte characters left out, among them 56 of
//     the 90 three-byte Vietnamese letters (U+1EA0 to U+1EF9); 633413 of the 970464 four-byte ones left
//     out, about two thirds (42782 of the 65534 private use characters of plane 15), and 993 of the 1024
//     mathematical letters such as "𝐀" (U+1D400 to U+1D7FF). A name whose bytes cannot be CP932 (many
//     Vietnamese words, such as "Nguyễn") keeps such a file UTF-8.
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
// - U+E000-E757 the private use characters that Windows reads CP932's user-defined characters (gaiji, 0xF040
//   to 0xF9FC) as, and writes back as them: owner and place names of land registers carry them;
// - U+F900-FAFF CJK compatibility ideographs (﨑 﨟);
// - U+FE30-FE4F CJK compatibility forms (vertical punctuation);
// - U+FF00-FFEF full-width forms (Ａ １ （ ） ～) and half-width katakana (U+FF61-FF9F);
// - of four bytes: U+1AFF0-1B16F the kana supplements (hentaigana, which old names and family registers
//   carry), U+1F000-1FAFF emoji and pictographs (📍 🏠 🈁), U+20000-323AF the CJK unified ideographs
//   extensions B to I and the compatibility supplement (𠮷), and U+E0100-E01EF the ideographic variation
//   selectors that follow a kanji in register names (葛󠄀, U+845B U+E0100).
// Left out, though UTF-8 can hold them, are the other scripts, the rest of the private use area and of the
// planes above U+FFFF: the four bytes of a CP932 user-defined character (lead bytes 0xF0 to 0xF4) and the two
// bytes after it mostly read as such characters. What CP932 reads as these blocks all the same is told at
// TextEncoding.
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
