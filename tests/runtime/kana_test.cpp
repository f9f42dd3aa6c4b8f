#include "runtime/kana.h"

#include <gtest/gtest.h>

namespace {

struct KanaCase {
    const char* in;
    const char* out;
};

TEST(HiraganaToKatakana, TurnsHiraganaOnlyAndLeavesEverythingElse)
{
    const KanaCase cases[] = {
        {"あいうえお", "アイウエオ"},
        {"ぁ", "ァ"},                    // U+3041, the first
        {"ゖ", "ヶ"},                    // U+3096, the last
        {"ゕ", "ヵ"},
        {"ゝゞ", "ヽヾ"},                // iteration marks
        {"ゟ", "ゟ"},                    // U+309F, a ligature without katakana twin
        {"゛゜", "゛゜"},                // U+309B, U+309C voicing marks stay
        {"ん", "ン"},
        {"をゐゑ", "ヲヰヱ"},
        {"アイウ", "アイウ"},            // katakana stay
        {"ｱｲｳ", "ｱｲｳ"},                 // half-width katakana stay
        {"境界点く-3", "境界点ク-3"},
        {"K-3", "K-3"},
        {"", ""},
        {"\xE3\x81", "\xE3\x81"},        // a broken character at the end stays as bytes
        {"\xE3\x81\xC2\x82", "\xE3\x81\xC2\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::hiraganaToKatakana(c.in), c.out) << c.in;
}

}  // namespace
