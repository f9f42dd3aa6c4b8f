// Grid lookup: the third-order regional mesh (JIS X 0410, 30" of latitude by 45" of longitude) of a
// point, its three neighbours, and the bilinear interpolation of the loaded grid's two value columns at
// the point.
//
// A mesh code names a cell's south-west corner, the grid node that carries the record of that code.
// Grid values exist only for latitudes 20..46 degrees and longitudes 120..154 degrees (bounds included);
// elsewhere, or where a corner has no record, both interpolated values are noGridValue. The interpolation
// widens the single-precision grid values to double; its result is exact at the corners.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Marks in both components of a ParShift that the grid has no value at the point.
inline constexpr double noGridValue = -9999;

// The interpolated grid values at a point: seconds of arc of latitude (dB) and longitude (dL), or for
// an elevation file the height correction in metres (dB) and the unused second column (dL).
struct ParShift {
    double dB = noGridValue;
    double dL = noGridValue;
};

// A point's third-order mesh.
struct MeshRecord {
    int16_t code1 = 0;    // first order: latitude digits * 100 + longitude digits (5339)
    int16_t code2 = 0;    // second order: latitude digit (0..7) * 10 + longitude digit (0..7)
    int16_t code3 = 0;    // third order: latitude digit (0..9) * 10 + longitude digit (0..9)
    int32_t mesh = 0;     // code1 * 10000 + code2 * 100 + code3, the key of the grid records
    std::string text;     // "5339-45-57"
    double fracLat = 0;   // position from the cell's south edge, in cell heights (0..1)
    double fracLon = 0;   // position from the cell's west edge, in cell widths (0..1)
};

// The mesh of the cell containing (B, L) in degrees, with the point's position in it. The third digits
// get 1e-11 before truncation, so a point a hair below a cell boundary (by the rounding of B * 12 or
// L * 8) falls into the next cell with a fraction of about 0; the carries run up into the first-order
// digits. A second digit outside 0..7 or a third digit outside 0..9 (only possible outside the grid's
// domain) is reported in a message box titled "LatLon2MeshCode" and the computation goes on. Degrees
// whose digits do not fit the 16-bit codes raise the overflow error (rt::errOverflow).
MeshRecord LatLon2MeshCode(double B, double L);

// The meshes east, north and north-east of sw, with the carries from the third into the second and the
// first order digits; their fractions are 0.
void calcNeighbourMeshCodes(const MeshRecord& sw, MeshRecord& east, MeshRecord& north, MeshRecord& northEast);

// result = f00 + (f10 - f00) u + (f01 - f00) v + (f00 + f11 - f10 - f01) u v, with the values at the
// south-west, east, north and north-east corners and the fractions u eastwards and v northwards.
void interpolateBilinear(double f00, double f10, double f01, double f11, double u, double v, double& result);

// The two grid values at (B, L) in degrees, by bilinear interpolation between the records of the
// cell's four corners. Outside the domain or with a corner missing both are noGridValue and nothing is
// shown. While batchMode is 0 the lookup also fills the main window's detail panel (GridView).
ParShift interpolateParGrid(double B, double L);

}  // namespace core
