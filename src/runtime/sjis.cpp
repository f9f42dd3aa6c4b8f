#include "runtime/sjis.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <iterator>
#include <mutex>

namespace rt {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; a sequence that cannot be converted is replaced by `replacement`, skipping
    // `skip(in, pos)` bytes of the input.
    template <typename Skip>
    std::string run(std::string_view in, const char* replacement, Skip skip)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string out;
        out.resize(in.size() * 2 + 8);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else {  // EILSEQ or EINVAL: an unconvertible or cut sequence
                size_t pos = static_cast<size_t>(src - in.data());
                size_t n = skip(in, pos);
                src += n;
                srcLeft -= n;
                std::string_view rep(replacement);
                if (out.size() - used < rep.size()) out.resize(out.size() * 2 + rep.size());
                out.replace(used, rep.size(), rep);
                used += rep.size();
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

size_t utf8Length(std::string_view s, size_t pos)
{
    size_t p = pos;
    nextCodePoint(s, p);
    return p - pos;
}

size_t cp932Length(std::string_view s, size_t pos)
{
    unsigned char c = static_cast<unsigned char>(s[pos]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return (lead && pos + 1 < s.size()) ? 2 : 1;
}

}  // namespace

bool isAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

void appendCp932PaddedToWidth(std::string& out, std::string_view cp932, size_t width)
{
    size_t i = 0;
    while (i < cp932.size()) {
        const size_t len = (isCp932LeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size()) ? 2 : 1;
        if (i + len > width) break;
        i += len;
    }
    out.append(cp932.substr(0, i));
    out.append(width - i, ' ');
}

std::string padCp932ToWidth(std::string_view cp932, size_t width)
{
    std::string out;
    out.reserve(width);
    appendCp932PaddedToWidth(out, cp932, width);
    return out;
}

std::string utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8)) return std::string(utf8);
    static Converter conv("CP932", "UTF-8");
    return conv.run(utf8, "?", utf8Length);
}

bool fitsCp932(std::string_view utf8)
{
    if (isAscii(utf8)) return true;
    static Converter conv("CP932", "UTF-8");
    bool fits = true;
    conv.run(utf8, "?", [&fits](std::string_view s, size_t pos) {
        fits = false;
        return utf8Length(s, pos);
    });
    return fits;
}

namespace {
Converter& cp932Decoder()
{
    static Converter conv("UTF-8", "CP932");
    return conv;
}
}  // namespace

std::string cp932ToUtf8(std::string_view cp932)
{
    if (isAscii(cp932)) return std::string(cp932);
    return cp932Decoder().run(cp932, "\xE3\x83\xBB", cp932Length);  // "・" for an undecodable byte
}

bool isValidUtf8(std::string_view text, bool cutAtEnd)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // the bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;       // overlong
            else if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;       // overlong
            else if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            if (i + k == n) return cutAtEnd;
            const unsigned char b = p[i + k];
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
        }
        i += len;
    }
    return true;
}

bool isValidCp932(std::string_view text, bool cutAtEnd)
{
    // the structure first (single bytes, lead and trail bytes), then the table for unassigned codes
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
            ++i;
            continue;
        }
        if (!isCp932LeadByte(c)) return false;
        if (i + 1 == text.size()) {
            if (!cutAtEnd) return false;
            text.remove_suffix(1);
            break;
        }
        const unsigned char t = static_cast<unsigned char>(text[i + 1]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
        i += 2;
    }
    if (isAscii(text)) return true;
    bool valid = true;
    cp932Decoder().run(text, "", [&valid](std::string_view s, size_t pos) {
        valid = false;
        return cp932Length(s, pos);
    });
    return valid;
}

bool isJapaneseTextCharacter(char32_t c)
{
    // the blocks the header lists, in order
    struct Block {
        char32_t first, last;
    };
    static constexpr Block blocks[] = {
        {0x2000, 0x206F},   {0x2070, 0x20CF},   {0x2100, 0x23FF},   {0x2460, 0x27BF},  {0x2E80, 0x2FFF},
        {0x3000, 0x30FF},   {0x3190, 0x319F},   {0x31F0, 0x4DBF},   {0x4E00, 0x9FFF},  {0xE000, 0xE757},
        {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFFEF},   {0x1AFF0, 0x1B16F}, {0x1F000, 0x1FAFF},
        {0x20000, 0x323AF}, {0xE0100, 0xE01EF},
    };
    const auto after = std::upper_bound(std::begin(blocks), std::end(blocks), c,
                                        [](char32_t v, const Block& b) { return v < b.first; });
    return after != std::begin(blocks) && c <= std::prev(after)->last;
}

namespace {
enum class LongCharacters { None, Japanese, Other };

// What the characters of three or four bytes of valid UTF-8 are (a character cut by the end of the text
// is left out).
LongCharacters longCharactersOf(std::string_view utf8)
{
    LongCharacters found = LongCharacters::None;
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0xE0) {
            ++i;
            continue;
        }
        const size_t start = i;
        const char32_t c = nextCodePoint(utf8, i);
        if (i - start < 3) continue;  // cut by the end
        if (!isJapaneseTextCharacter(c)) return LongCharacters::Other;
        found = LongCharacters::Japanese;
    }
    return found;
}
}  // namespace

TextEncoding judgeEncoding(std::string_view sample, bool toEnd, bool atFileStart)
{
    const bool mark = atFileStart && sample.starts_with(utf8Mark);
    std::string_view body = mark ? sample.substr(utf8Mark.size()) : sample;
    bool cut = !toEnd;
    if (cut) {
        // a line end is never part of a character in either encoding: judge whole lines where there are any
        const size_t lastEnd = body.find_last_of("\r\n");
        if (lastEnd != std::string_view::npos) {
            body = body.substr(0, lastEnd + 1);
            cut = false;
        }
    }
    if (!isValidUtf8(body, cut)) return TextEncoding::Cp932;
    if (mark) return TextEncoding::Utf8;
    if (isAscii(body)) return TextEncoding::Cp932;
    // UTF-8 whose long characters are all Japanese wins even where the bytes are valid CP932 too; text of
    // two-byte characters only (as likely CP932 half-width katakana in pairs, "ﾃｽ") and text holding a
    // character Japanese text does not use (as CP932 level-2 kanji before a full-width character can give)
    // stay CP932 unless they cannot be
    if (longCharactersOf(body) == LongCharacters::Japanese) return TextEncoding::Utf8;
    return isValidCp932(body, cut) ? TextEncoding::Cp932 : TextEncoding::Utf8;
}

char32_t nextCodePoint(std::string_view s, size_t& pos)
{
    unsigned char c = static_cast<unsigned char>(s[pos]);
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n <= 0 || pos + static_cast<size_t>(n) >= s.size()) {
        ++pos;
        return c;
    }
    char32_t cp = c & (0x7F >> (n + 1));
    for (int i = 1; i <= n; ++i) {
        unsigned char cc = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    pos += static_cast<size_t>(n) + 1;
    return cp;
}

int sjisByteWidth(std::string_view utf8)
{
    // the width the text takes in a file: a character CP932 cannot hold is written as the one byte "?"
    if (isAscii(utf8)) return static_cast<int>(utf8.size());
    return static_cast<int>(utf8ToCp932(utf8).size());
}

}  // namespace rt
