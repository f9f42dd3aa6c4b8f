#include "tools/cogo/cogo_angles.h"

#include "runtime/format.h"

#include <cmath>
#include <cstdlib>

namespace tools::cogo {

namespace {

// Degrees are written from radians with this decimal value of pi over 180, while the quadrants use pi at
// full precision.
constexpr double degreeInRadians = 3.14159265358979 / 180;

// Whole degrees, minutes text and seconds text of |angle|; the carry runs when the seconds text reaches
// "60".
AngleText dmsText(double angle, const char* secondsMask, const char* zeroSeconds)
{
    const double a = std::fabs(angle) + 0.00000000001;
    double d = std::floor(a);
    const double m = (a - d) * 60;
    const double wholeMinutes = std::floor(m);
    std::string mm = rt::formatNumber(wholeMinutes, "00");
    std::string ss = rt::formatNumber((m - wholeMinutes) * 60, secondsMask);
    if (ss.starts_with("60")) {
        ss = zeroSeconds;
        mm = rt::formatNumber(wholeMinutes + 1, "00");
        if (mm == "60") {
            mm = "00";
            d += 1;
        }
    }
    return {rt::numberText(d) + "-" + mm + "-" + ss, d};
}

double viaText(double value) { return std::strtod(rt::numberText(value).c_str(), nullptr); }

}  // namespace

Inverse gyakusan(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double pi = 4 * std::atan(1.0);
    double alpha;
    if (dx == 0) {
        alpha = dy == 0 ? 0 : dy > 0 ? pi / 2 : 3 * pi / 2;
    } else {
        const double a = std::atan(std::fabs(dy) / std::fabs(dx));
        if (dx > 0)
            alpha = dy >= 0 ? a : 2 * pi - a;
        else
            alpha = dy >= 0 ? pi - a : pi + a;
    }
    if (alpha >= 2 * pi) alpha -= 2 * pi;
    return {std::sqrt(dx * dx + dy * dy), alpha / degreeInRadians};
}

AngleText ddmmss0(double angle) { return dmsText(angle, "00", "00"); }
AngleText ddmmss3(double angle) { return dmsText(angle, "00.000", "00.000"); }

PackedDegrees ddd(double packed)
{
    const double d = std::floor(packed / 10000);
    const double r = packed - d * 10000;
    const double m = std::floor(r / 100);
    const double s = r - 100 * m;
    return {viaText(d) + viaText(m) / 60 + viaText(s) / 3600, r};
}

}  // namespace tools::cogo
