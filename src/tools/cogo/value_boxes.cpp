/*
 * Rounds a typed packed angle or length into the text its box will show, and gives nothing when
 * that text would not fit the box.
 */
#include "tools/cogo/value_boxes.h"

#include "runtime/format.h"
#include "tools/cogo/cogo_angles.h"

namespace tools::cogo {

std::optional<PackedAngleBox> packedAngleBox(double typed, size_t boxWidth)
{
    const double packed = roundedPackedAngle(typed);
    std::string text = rt::numberText(packed);
    // A text with an exponent is refused even when it is short enough to fit.
    if (text.size() > boxWidth || text.find('E') != std::string::npos) return std::nullopt;
    return PackedAngleBox{packed, std::move(text)};
}

std::optional<std::string> lengthBoxText(double typed, size_t boxWidth)
{
    std::string text = rt::formatNumber(typed, "0.000");
    if (text.size() > boxWidth) return std::nullopt;
    return text;
}

}  // namespace tools::cogo
