// The grid lookup with the corner search done as a plain scan of records 1..parCount: the south-west
// corner is the first record of its code, each further corner the first record of its code at or after
// the previous corner's record, continuing at record 1 past parCount. It is the reference that the
// indexed lookup of the program must agree with, record for record, and the baseline of the benchmark.
// Header only: it calls the core, which the tests and benchmarks link.
#pragma once

#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"

namespace testing_support {

inline int32_t linearScanFrom(int32_t mesh, int32_t start)
{
    const int32_t n = core::parCount;
    if (n <= 0) return 0;
    int32_t i = start;
    do {
        if (core::parMesh[i] == mesh) return i;
        ++i;
        if (i > n) i = 1;
    } while (i != start);
    return 0;
}

inline bool linearScanCorners(int32_t sw, int32_t east, int32_t north, int32_t northEast, core::ParCorners& c)
{
    c = core::ParCorners{};
    if ((c.southWest = linearScanFrom(sw, 1)) == 0) return false;
    if ((c.east = linearScanFrom(east, c.southWest)) == 0) return false;
    if ((c.north = linearScanFrom(north, c.east)) == 0) return false;
    return (c.northEast = linearScanFrom(northEast, c.north)) != 0;
}

// interpolateParGrid with the linear corner search (no detail panel).
inline core::ParShift interpolateParGridLinearScan(double B, double L)
{
    core::ParShift shift;
    if (!(B >= 20 && B <= 46 && L >= 120 && L <= 154)) return shift;
    const core::MeshRecord sw = core::LatLon2MeshCode(B, L);
    core::MeshRecord e, n, ne;
    core::calcNeighbourMeshCodes(sw, e, n, ne);
    core::ParCorners c;
    if (!linearScanCorners(sw.mesh, e.mesh, n.mesh, ne.mesh, c)) return shift;
    using core::parDB, core::parDL;
    core::interpolateBilinear(parDB[c.southWest], parDB[c.east], parDB[c.north], parDB[c.northEast], sw.fracLon,
                              sw.fracLat, shift.dB);
    core::interpolateBilinear(parDL[c.southWest], parDL[c.east], parDL[c.north], parDL[c.northEast], sw.fracLon,
                              sw.fracLat, shift.dL);
    return shift;
}

}  // namespace testing_support
