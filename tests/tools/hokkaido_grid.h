// A grid with one constant shift (seconds of arc) over northern Hokkaido, 44.9 to 45.6 N and 142.2 to
// 143.0 E, for the Hokkaido tool's tests: a point inside moves by exactly the shift, a point outside has
// no grid value.
#pragma once

#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"

namespace hokkaido_test {

inline void fillHokkaidoGrid(float dB, float dL)
{
    constexpr double cellLat = 30.0 / 3600, cellLon = 45.0 / 3600;
    int32_t n = 0;
    for (int i = 0; i <= 84; ++i)
        for (int j = 0; j <= 64; ++j) {
            ++n;
            core::parMesh[n] = core::LatLon2MeshCode(44.9 + i * cellLat + 1e-9, 142.2 + j * cellLon + 1e-9).mesh;
            core::parDB[n] = dB;
            core::parDL[n] = dL;
        }
    core::parCount = n;
    core::rebuildParIndex();
}

inline void emptyGrid()
{
    core::parCount = 0;
    core::rebuildParIndex();
}

}  // namespace hokkaido_test
