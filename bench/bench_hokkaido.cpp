// The Hokkaido tool's projection and its file-run point. Targets: hokkaidoXy2bl and doCalcBl2xy 500k
// points/s each, one Jgd2000 file-run point with its row text (keisan2) 150k/s on a 400,000-record
// datum grid.
#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/hokkaido/hokkaido_rows.h"

#include "bench_files.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tools::hokkaido;

// 1,000,000 old coordinates over the central system, within 150 km of its origin, and their latitudes
// and longitudes.
struct HokkaidoPoints {
    static constexpr size_t count = 1000000;
    std::vector<double> x, y, lat, lon;
    HokkaidoPoints()
    {
        for (size_t i = 0; i < count; ++i) {
            // x steps 0.29 m a point, from 150 km below the origin's 454545.455 to about 140 km
            // above it; y takes (i * 7919) % 1000, which visits each of 0..999 once per 1,000
            // points because 7919 and 1000 share no factor, so y spans 0 to 299.7 km from its low
            // edge.
            x.push_back(454545.455 - 150000 + 0.29 * static_cast<double>(i));
            y.push_back(181818.182 - 150000 + 300.0 * static_cast<double>((i * 7919) % 1000));
            lat.push_back(43.7 + 2.4e-6 * static_cast<double>(i));
            lon.push_back(140.4 + 3.6e-3 * static_cast<double>((i * 7919) % 1000));
        }
    }
};
const HokkaidoPoints& points()
{
    // Built on first use and shared by every benchmark here, so the million points are made once
    // per process.
    static const HokkaidoPoints p;
    return p;
}

testing_support::QuietPlatform& quiet()
{
    static testing_support::QuietPlatform q;
    // Installed on every call, so this quiet platform is the one in force whichever benchmark ran
    // before.
    platform::install(&q);
    return q;
}

void setUp()
{
    // The ellipsoids are filled before any projection; the zone origin is set after
    // selectHokkaidoOrigin(6), so these two values are the ones the runs use.
    quiet();
    core::fillEllipsoids();
    core::batchMode = 1;
    kenUnit = 0;
    selectHokkaidoOrigin(6);
    core::zoneOriginLat = 440000.;
    core::zoneOriginLon = 1421500.;
}

void BM_hokkaidoXy2bl(benchmark::State& state)
{
    setUp();
    const HokkaidoPoints& p = points();
    size_t i = 0;
    for (auto _ : state) {
        // The false origin is taken off, so the batch coordinates run about -150 km to +150 km
        // around the origin.
        hokkaidoBatchX = p.x[i] - 454545.455;
        hokkaidoBatchY = p.y[i] - 181818.182;
        benchmark::DoNotOptimize(hokkaidoXy2bl(core::Bessel, {}));
        // Wraps the index so any number of iterations stays inside the point arrays.
        if (++i == HokkaidoPoints::count) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_hokkaidoXy2bl);

void BM_doCalcBl2xy(benchmark::State& state)
{
    setUp();
    const HokkaidoPoints& p = points();
    size_t i = 0;
    for (auto _ : state) {
        // The latitude and longitude go in through side 1 of the current point; the call takes
        // only the ellipsoid and the false origin.
        core::curPoint.side[1].latDeg = p.lat[i];
        core::curPoint.side[1].lonDeg = p.lon[i];
        benchmark::DoNotOptimize(doCalcBl2xy(core::Bessel, "454545.455", "181818.182"));
        if (++i == HokkaidoPoints::count) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_doCalcBl2xy);

// A 400,000-record datum grid over Hokkaido (first-order meshes 6640 to 6947), made once.
struct HokkaidoGrid {
    std::string path = bench_files::scratchPath("hokkaido.par");
    HokkaidoGrid()
    {
        testing_support::ParFileOptions o;
        o.records = 400000;
        o.firstLat1 = 64;
        o.firstLon1 = 38;
        o.firstOrderColumns = 8;
        testing_support::writeFileBytes(path, testing_support::generateParFile(o).bytes);
    }
    ~HokkaidoGrid() { std::remove(path.c_str()); }
};

void BM_frmD_keisan2(benchmark::State& state)
{
    // Static, so the grid file is written once per process and removed by its destructor at exit.
    static HokkaidoGrid grid;
    setUp();
    // An empty version string means the load failed; the benchmark stops rather than time lookups
    // with no grid.
    if (core::loadParFile(grid.path).empty()) std::abort();
    const HokkaidoPoints& p = points();
    const FalseOrigin origin{"454545.455", "181818.182"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convertFilePoint(HokkaidoTarget::Jgd2000, "P", p.x[i], p.y[i], origin));
        if (++i == HokkaidoPoints::count) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_frmD_keisan2);

}  // namespace
