#include "tools/cogo/cogo_angles.h"

#include "runtime/format.h"

#include <cmath>
#include <cstdlib>

namespace tools::cogo {

namespace {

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

double roundedPackedAngle(double packed)
{
    // ddd.mmss times 10000 lands an ulp off the whole seconds it stands for (0.57 gives 5699.99...), and
    // the floors of ddd would then read 56 minutes and 100 seconds: the product is made whole again
    return std::round(std::strtod(rt::formatNumber(packed / 10000, "0.0000").c_str(), nullptr) * 10000);
}

}  // namespace tools::cogo
