// The old Hokkaido government coordinates (道庁座標): six transverse Mercator systems, a west, a central
// and an east origin for each of two periods, with scale factor 1.0 on the central meridian, on the
// Bessel ellipsoid of the Tokyo datum, written in metres or in 間 (0.55 間 = 1 m) from a false origin.
//
// The two routines carry a point between an old system and side 1 of curPoint. They are the core's
// series (projection.h: calcXy2blCore with its Halley footpoint, calcBl2xyCore), called with m0 = 1.0
// and the old system's origin, so there is no second copy of the series; their accuracy is the core's,
// within 0.1 mm of an exact transverse Mercator in the series' domain (checked against PROJ in
// tests/data/hokkaido_oracle.tsv, made by scripts/make_hokkaido_oracle.py).
//
// Both take the texts of the boxes from their caller, read them at the call, and say whether they wrote:
// false leaves curPoint exactly as it was, so a caller never lists the previous point's values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tools::hokkaido {

// One old system, keyed by the index of the window's oldgen option (5 to 10).
struct OldSystem {
    int index;
    const char* caption;  // "道庁座標 中部原点"
    const char* period;   // the label above its column
    double originLat;     // packed ddmmss
    double originLon;     // packed dddmmss.ssss
};
extern const std::array<OldSystem, 6> hokkaidoOldSystems;
inline constexpr int defaultOldSystemIndex = 6;  // 道庁座標 中部原点
// The system of an oldgen index; the default one for an index outside 5 to 10.
const OldSystem& oldSystem(int index);

inline constexpr double hokkaidoScaleFactor = 1.0;
inline constexpr double kenPerMetre = 0.55;  // 0.55 間 = 1 m

// The false-origin defaults of a unit (kenUnit 0 metres, 1 間): the box texts.
const char* defaultXo(int16_t unit);
const char* defaultYo(int16_t unit);

// The origin of the selected system (packed ddmmss), the unit, and the reduced coordinates of a file run.
extern double hokkaidoOriginLat;
extern double hokkaidoOriginLon;
extern int16_t kenUnit;          // 0 metres, 1 間
extern double hokkaidoBatchX;    // file run: metres north of the origin ((X - Xo) / 0.55 in 間)
extern double hokkaidoBatchY;    // file run: metres east of the central meridian

// Copies the origin of the system `index` into hokkaidoOriginLat and hokkaidoOriginLon.
void selectHokkaidoOrigin(int index);

// The box texts of a single point: X, Y (read as numbers, as Val reads them) and the false origin
// (wholly numbers). A file run (batchMode != 0) takes hokkaidoBatchX and hokkaidoBatchY instead and
// reads none of them.
struct HokkaidoBoxes {
    std::string_view x, y, xo, yo;
};

// Old X, Y to side 1's latDeg, lonDeg, latText, lonText on the ellipsoid `ellipsoid`. False, with
// nothing written and nothing shown, for a false origin that is not a number, a point outside the
// series' domain or an overflow. A footpoint that does not settle in 101 iterations shows
// "異性緯度を求めるのに収束しません。" and the last iteration's result is written.
bool hokkaidoXy2bl(int16_t ellipsoid, const HokkaidoBoxes& boxes);

// Side 1's latDeg, lonDeg to the old X, Y in side 1's x and y ("#####0.00000000", left-aligned in 16),
// in 間 when kenUnit is 1, from the false origin xo, yo. False, with nothing written, for a latitude
// beyond +-90.00000000001, a longitude beyond +-180.00000000001 or beyond the series' domain, and an
// overflow. A false origin that is not a number shows its error's description followed by
// "入力された緯度，経度の値に問題があると思われます。計算は行いません。 in doCalcBl2xy".
bool doCalcBl2xy(int16_t ellipsoid, std::string_view xo, std::string_view yo);

}  // namespace tools::hokkaido
