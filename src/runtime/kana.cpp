#include "runtime/kana.h"

namespace rt {

// Hiragana and katakana both lie in the three-byte UTF-8 range E3 81 80 - E3 83 BF. A shift by 0x60
// changes the last two bytes only, so the work is done on bytes, without decoding.
std::string hiraganaToKatakana(std::string_view utf8)
{
    std::string out(utf8);
    for (size_t i = 0; i + 2 < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) != 0xE3) continue;
        const auto b1 = static_cast<unsigned char>(out[i + 1]);
        const auto b2 = static_cast<unsigned char>(out[i + 2]);
        if ((b2 & 0xC0) != 0x80 || (b1 != 0x81 && b1 != 0x82)) continue;
        const char32_t c = 0x3000u + ((b1 & 0x3Fu) << 6) + (b2 & 0x3Fu);
        const bool hiragana = (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
        if (!hiragana) continue;
        const char32_t k = c + 0x60;
        out[i + 1] = static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        out[i + 2] = static_cast<char>(0x80 | (k & 0x3F));
        i += 2;
    }
    return out;
}

}  // namespace rt
