// Number texts: the format masks ("0.000", "#####0.00000000", "###,###,###", "00") and the general
// number text (shortest form, at most 15 significant digits).
//
// A mask writes "0" as a digit always and "#" only when significant, groups the integer digits by
// thousands when a "," stands between its digit placeholders, writes "." where the mask has it, and puts
// "-" before a negative value. Other characters (and "\x" or "..." quoted text) are copied as they are.
// The value is first taken to its decimal form of 15 significant digits, and that decimal form is then
// rounded half away from zero to the mask's places, so 2.675 with "0.00" gives "2.68" although the
// binary value lies just below 2.675.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class NumberMask {
public:
    explicit NumberMask(std::string_view mask);

    std::string format(double value) const;
    void appendTo(std::string& out, double value) const;
    // For a mask of digit placeholders and a point alone, and a value from 0 up: the value as the mask
    // rounds it, times 10 to the power of its decimals ("00.000" and 12.3456 give 12346), the number the
    // written text's digits make. False where only the written text can say (a value too small or too
    // large for the integer road, another kind of mask); the caller then writes it.
    bool roundedScaled(double value, uint64_t& scaled) const;

private:
    struct Piece {
        enum Kind { Literal, Number } kind;
        std::string text;
    };
    std::vector<Piece> prefix_, suffix_;
    bool hasNumber_ = false;
    bool hasPoint_ = false;
    bool grouping_ = false;
    int minIntDigits_ = 0;
    int minDecimals_ = 0;
    int maxDecimals_ = 0;
    bool percent_ = false;
    bool plain_ = false;  // digit placeholders and a point alone: the integer road of appendTo
};

// Format(value, mask). The masks used in hot loops should be kept as NumberMask objects.
std::string formatNumber(double value, std::string_view mask);

// The value of a plain decimal text as the masks write it ("-12345.678", "353929.15720": an optional
// sign, digits, at most one point, no exponent) with at most 15 digits: its digits as a whole number
// divided by the power of ten of its decimals. Both are exact doubles, so the quotient is the correctly
// rounded value of the text, the very double a decimal reader (std::from_chars) gives, at a fraction of
// its cost. False for any other text, which the caller then reads the general way.
bool exactDecimalValue(std::string_view text, double& value);

// The general number text: shortest decimal form with at most 15 significant digits, "." as the decimal
// point, no grouping; scientific ("1E-05", "1.5E+15") below 1e-4 and from 1e15 on.
std::string numberText(double value);
// The same with one leading blank for a value that is not negative.
std::string strText(double value);

// The 15 significant digits of |value| and the decimal exponent of the first digit:
// |value| = 0.d1d2...d15 * 10^(exponent + 1). Zero gives all zeros and exponent 0.
struct Decimal15 {
    char digits[15];
    int exponent;
    bool negative;
    bool zero;
};
Decimal15 toDecimal15(double value);

}  // namespace rt
