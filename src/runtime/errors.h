// Run-time errors with the numbers the program's handlers trap by (6 overflow, 13 type mismatch, ...).
// A handler catches RuntimeError and decides by `number`; the description is the Japanese text a user sees.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

enum ErrorNumber : int {
    errOverflow = 6,
    errSubscript = 9,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errDiskFull = 61,
    errPathNotFound = 76,
};

// The usual Japanese description of an error number ("オーバーフローしました。" for 6 ...).
std::string errorDescription(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description);
    int number() const { return number_; }
    const std::string& description() const { return description_; }

private:
    int number_;
    std::string description_;
};

[[noreturn]] void raiseError(int number);

// Conversions to the program's integer types: round half to even, raise 6 when the value does not fit
// (or is not a number).
int16_t toInt16(double value);
int32_t toInt32(double value);
// Round half to even, as the integer conversions do (CInt, CLng).
double roundHalfEven(double value);

// Int: the largest whole number not above the value; Fix: the value with its fraction cut off.
inline double intPart(double value) { return __builtin_floor(value); }
inline double fixPart(double value) { return __builtin_trunc(value); }

}  // namespace rt
