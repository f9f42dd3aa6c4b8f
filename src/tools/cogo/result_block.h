// The lines a calculation of the coordinate geometry window appends to its result list: a title in
// "【】", input-point lines in the input digits, value lines, computed-point lines in the output digits,
// and the closing rule of one blank and 68 hyphens. Point names are made 16 Shift_JIS bytes; lengths are
// written "0.000"; angles are right-aligned in 9 (13 for the ST calculation), a longer text keeping its
// leftmost characters. Coordinates are not padded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools::cogo {

// The number masks of the digit options "小数２位" to "小数８位" (index 0 to 3).
std::string_view digitsMask(int index);

class ResultBlockWriter {
public:
    ResultBlockWriter(std::vector<std::string>& lines, std::string_view inputMask, std::string_view outputMask)
        : lines_(lines), inputMask_(inputMask), outputMask_(outputMask)
    {
    }

    void title(std::string_view name);
    // label such as " 測点A (": label, the name in 16 bytes, ") X = ", X, " Y = ", Y.
    void inputPoint(std::string_view label, std::string_view name, double x, double y);
    void computedPoint(std::string_view label, std::string_view name, double x, double y);
    void line(std::string text);
    void rule();

    static std::string length(double value);
    // An angle text right-aligned in 9 characters, or in `width`.
    static std::string angleField(std::string_view text, size_t width = 9);
    // The 16-byte name of a report or list line.
    static std::string nameField(std::string_view name);

private:
    void point(std::string_view label, std::string_view name, double x, double y, std::string_view mask);
    std::vector<std::string>& lines_;
    std::string inputMask_;
    std::string outputMask_;
};

}  // namespace tools::cogo
