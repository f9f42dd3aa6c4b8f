// Kana of the program's UTF-8 texts.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Every hiragana letter turned into its katakana: U+3041-U+3096 move up by 0x60 (ぁ to ァ ... ゖ to ヶ),
// and the iteration marks ゝ and ゞ become ヽ and ヾ. Everything else, invalid bytes included, stays.
std::string hiraganaToKatakana(std::string_view utf8);

}  // namespace rt
