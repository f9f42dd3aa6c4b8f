// An elevation grid built in memory around the origin of zone 9 (36 N, 139 50 E), for the elevation
// tool's tests, benchmark and fuzz target.
//
// The height correction is linear in the node indices (30" of latitude, 45" of longitude), so bilinear
// interpolation reproduces it exactly anywhere inside:
//   dH = base + (I - 4320) * perRow + (J - 3184) * perColumn,  I = 120 B,  J = 80 (L - 100).
// Node rows 4300..4340 (35.833 to 36.167 degrees), columns 3160..3210 (139.5 to 140.125 degrees): plane
// X from about -18.5 km to 18.5 km and Y from about -30 km to 26 km. Keep the values exact in single
// precision (multiples of powers of two).
#pragma once

#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr int elevationFirstRow = 4300, elevationLastRow = 4340;
inline constexpr int elevationFirstColumn = 3160, elevationLastColumn = 3210;

// The mesh code of node row I, column J.
inline int32_t elevationNodeMesh(int I, int J)
{
    return (I / 80) * 1000000 + (J / 80) * 10000 + ((I % 80) / 10) * 1000 + ((J % 80) / 10) * 100 + (I % 10) * 10 +
           J % 10;
}

// Zone 9 on GRS-80 and the grid; `hole` (node I * 10000 + J) is left out. Names the grid an elevation file.
inline void fillElevationGrid(double base, double perRow, double perColumn, int hole = -1)
{
    core::fillEllipsoids();
    core::zoneNo = 9;
    core::zoneOriginLat = 360000;
    core::zoneOriginLon = 1395000;
    core::zoneScaleFactor = 0.9999;
    core::parCount = 0;
    for (int I = elevationFirstRow; I <= elevationLastRow; ++I)
        for (int J = elevationFirstColumn; J <= elevationLastColumn; ++J) {
            if (I * 10000 + J == hole) continue;
            ++core::parCount;
            core::parMesh[core::parCount] = elevationNodeMesh(I, J);
            core::parDB[core::parCount] = static_cast<float>(base + (I - 4320) * perRow + (J - 3184) * perColumn);
            core::parDL[core::parCount] = 0;
        }
    core::rebuildParIndex();
    core::parHeader[1] = "for PatchJGD(H) Ver.1.0.0";
    core::parVersion = "Ver.1.0.0";
}

// The same grid as a parameter file: 16 header lines (line 1 as given, UTF-8 here, CP932 written by the
// caller's writer) and one record a node, "53394611   0.50000   0.00000". Returns the lines.
inline std::vector<std::string> elevationParFileLines(const std::string& line1, double base, double perRow = 0,
                                                      double perColumn = 0)
{
    std::vector<std::string> lines = {line1};
    for (int i = 2; i <= 16; ++i) lines.push_back("header " + std::to_string(i));
    char record[64];
    for (int I = elevationFirstRow; I <= elevationLastRow; ++I)
        for (int J = elevationFirstColumn; J <= elevationLastColumn; ++J) {
            const double v = base + (I - 4320) * perRow + (J - 3184) * perColumn;
            std::snprintf(record, sizeof record, "%08d %9.5f %9.5f", static_cast<int>(elevationNodeMesh(I, J)), v, 0.0);
            lines.push_back(record);
        }
    return lines;
}

}  // namespace testing_support
