// Reading numbers from texts.
//
// leadingNumber: the number a text begins with, as the main window's boxes are read. Blanks, tabs and
// line feeds are ignored wherever they stand; reading stops at the first character that cannot continue
// the number; a text without a number reads 0. "&H" and "&O" introduce hexadecimal and octal integers.
// A number too large for a double raises error 6.
//
// strictNumber: a text that must be wholly a decimal number, blanks around it allowed; anything else
// (also an empty text) raises error 13, a number too large raises error 6.
#pragma once

#include <optional>
#include <string_view>

namespace rt {

double leadingNumber(std::string_view text);
// The same, with a number too large for a double read as 0: a box that holds one counts as empty.
double leadingNumberOrZero(std::string_view text);
double strictNumber(std::string_view text);
// The same check without raising: no value when the text is not wholly a number (or overflows).
std::optional<double> tryStrictNumber(std::string_view text);
// Whether the text reads wholly as a number (blanks around allowed).
bool isNumeric(std::string_view text);

}  // namespace rt
