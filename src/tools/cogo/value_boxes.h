// The value rows of the coordinate geometry window: a packed angle or a length typed into a name box and
// rewritten there before the calculation uses it (the angle to whole seconds as plain number text, the
// length as "0.000"). The calculation uses the value its rewritten text reads back as, so a text that the
// box would cut to its width would turn the value into another number; such a value has no text here,
// and the window refuses it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tools::cogo {

// The packed angle dddmmss rounded to whole seconds, with its text, when that text is plain digits of at
// most `boxWidth` characters. From 1e15 on the text would be scientific and the rounding to whole seconds
// no longer holds the seconds' last digit, so the degrees could not be formed from it.
struct PackedAngleBox {
    double packed;
    std::string text;
};
std::optional<PackedAngleBox> packedAngleBox(double typed, size_t boxWidth);

// The length's "0.000" text when it has at most `boxWidth` characters.
std::optional<std::string> lengthBoxText(double typed, size_t boxWidth);

}  // namespace tools::cogo
