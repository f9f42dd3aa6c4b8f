// The SIMA to KML converter's own plane-to-geographic conversion: plane rectangular X (northing) and Y
// (easting) in metres of one of the 19 zones to latitude and longitude on GRS-80, as six-decimal degree
// texts. It is kept apart from the core's projection on purpose: its zone table, its fixed constants and
// its closed-form footpoint series are the converter's, so its results stay what the converter has always
// written.
//
// Formulas: the origin's meridian arc by the six-term sine series (coefficients A to F), the footpoint
// latitude by an eleven-term series in the rectifying ratio (k1 to k11, summed in the order written below),
// then the usual Gauss-Krüger series to y^6 in latitude and y^5 in longitude. No iteration, no cache: every
// point computes the origin's arc again. Agreement with a full transverse Mercator (cs2cs, GeographicLib)
// is far inside the six decimals (about 0.1 m) within a few hundred kilometres of the origin.
#pragma once

#include <string>
#include <string_view>

namespace tools::simakml {

inline constexpr int kmlZoneCount = 19;

// keiset and tolv with the window's variables cB1, cL1 (packed ddmmss origin, 0 before any zone).
class KmlProjection {
public:
    // keiset: the origin of the zone list entry `index` (zone index + 1); any other index keeps the origin.
    void keiset(int index);
    double cB1() const { return cB1_; }
    double cL1() const { return cL1_; }

    // tolv: X and Y (metres) to latitude and longitude in decimal degrees.
    void tolv(double x, double y, double& latitude, double& longitude) const;
    // The same on texts, as the readers pass them: newX and newY must be wholly numbers (error 13
    // otherwise); newB and newL become "0.000000" texts.
    void tolv(std::string_view newX, std::string_view newY, std::string& newB, std::string& newL) const;

private:
    double cB1_ = 0;
    double cL1_ = 0;
};

// The six-decimal degree text ("0.000000").
std::string degreeText(double degrees);
// The three-decimal metre text ("0.000").
std::string metreText(double metres);

}  // namespace tools::simakml
