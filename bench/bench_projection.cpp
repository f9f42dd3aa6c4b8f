// The projection of the file runs: every point of a run goes through one of the two entries, which
// compute the series and format four or six result texts. Targets: calcBl2xyCore 4M points/s,
// doCalcBl2xyFile 1M/s, doCalcXy2blFile 500k/s.
#include "core/ellipsoid.h"
#include "core/projection.h"
#include "core/projection_file.h"
#include "core/shared_state.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace core;

// Points spread over a zone, so that the timings do not rest on one well-predicted path.
struct Points {
    // Four parallel arrays of 1024 entries each: lat and lon in degrees (converted with degToRad
    // at the call), x and y as plane coordinates.
    std::vector<double> lat, lon, x, y;
    Points()
    {
        // Latitude rises steadily from 34.8 to about 37.15 at i = 1023. Since 37 and 53 are odd
        // and 1024 is a power of two, (i*37)%1024 and (i*53)%1024 each visit every index 0..1023
        // once, but out of step with i; for example, i = 2 gives 74.
        for (int i = 0; i < 1024; ++i) {
            lat.push_back(34.8 + 0.0023 * i);
            lon.push_back(138.4 + 0.0029 * ((i * 37) % 1024));
            x.push_back(-140000 + 271.3 * i);
            y.push_back(-140000 + 273.7 * ((i * 53) % 1024));
        }
    }
};
// The function-local static is built on the first call only, so every benchmark reads the same
// 1024 points.
const Points& points()
{
    static const Points p;
    return p;
}

// Fills the ellipsoid table and the shared zone origin that the entries read; each benchmark calls
// it before its timed loop.
void setUp()
{
    fillEllipsoids();
    zoneOriginLat = 360000.;
    zoneOriginLon = 1395000.;
}

void BM_calcMeridianArc(benchmark::State& state)
{
    setUp();
    ProjectionConstants k;
    deriveProjectionConstants(ellipsoids[Grs80], k);
    const Points& p = points();
    size_t i = 0;
    for (auto _ : state) {
        // The mask i & 1023 wraps the index over the 1024 points without a division; this relies
        // on the arrays holding exactly 1024 entries.
        benchmark::DoNotOptimize(meridianArc(p.lat[i & 1023] * degToRad, k));
        ++i;
    }
    // Counts one point per iteration, so the report reads as points per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_calcMeridianArc);

void BM_calcBl2xyCore(benchmark::State& state)
{
    setUp();
    const Points& p = points();
    // lambda0 is 139 + 50/60 = 139.8333 degrees.
    const double phi0 = 36 * degToRad, lambda0 = (139 + 50 / 60.0) * degToRad;
    double X, Y, gamma, m;
    // Calls once with -1 outside the timed loop, while the loop passes 0, so the work of the -1
    // call stays out of the timing.
    calcBl2xyCore(-1, p.lat[0] * degToRad, p.lon[0] * degToRad, phi0, lambda0, 0.9999, ellipsoids[Grs80], X, Y, gamma,
                  m);
    size_t i = 0;
    for (auto _ : state) {
        const size_t j = i++ & 1023;
        calcBl2xyCore(0, p.lat[j] * degToRad, p.lon[j] * degToRad, phi0, lambda0, 0.9999, ellipsoids[Grs80], X, Y,
                      gamma, m);
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Y);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_calcBl2xyCore);

void BM_doCalcBl2xyFile(benchmark::State& state)
{
    setUp();
    const Points& p = points();
    double X, Y;
    doCalcBl2xyFile(-1, Grs80, p.lat[0], p.lon[0], X, Y);
    size_t i = 0;
    for (auto _ : state) {
        const size_t j = i++ & 1023;
        benchmark::DoNotOptimize(doCalcBl2xyFile(0, Grs80, p.lat[j], p.lon[j], X, Y));
        // Keeps the formatted bearing text observable, so its formatting cannot be dropped as
        // unused.
        benchmark::DoNotOptimize(bl2xyBearingText.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_doCalcBl2xyFile);

void BM_doCalcXy2blFile(benchmark::State& state)
{
    setUp();
    const Points& p = points();
    double B, L;
    doCalcXy2blFile(-1, Grs80, p.x[0], p.y[0], B, L);
    size_t i = 0;
    for (auto _ : state) {
        const size_t j = i++ & 1023;
        benchmark::DoNotOptimize(doCalcXy2blFile(0, Grs80, p.x[j], p.y[j], B, L));
        benchmark::DoNotOptimize(xy2blLatText.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_doCalcXy2blFile);

}  // namespace
