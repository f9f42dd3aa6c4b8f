// The latitude/longitude engines without a second pair of plane coordinates, over synthetic
// 1,000,000-line files, whole runs (count, read, convert, write the listing), lines per second:
//
// BM_bl2xyFile: DecimalDeg latitudes and longitudes in zone IX on GRS-80 projected to X, Y, bearing and
// scale. PROJ's cs2cs is the alternative for bulk work; scripts/bench_bl2xy_vs_cs2cs.sh runs it over the
// same file (written to the path in TOLV_BENCH_BL2XY_INPUT and left there for the script, which removes
// it) and times both alike.
// BM_xy2blFile: X, Y of zone IX (within 200 km of the origin, three decimals) taken back to latitude,
// longitude, bearing and scale on GRS-80, in each notation of the angles (the argument: 0 PackedDms, the
// program's default, 1 DotDms, 2 DecimalDeg, 3 DashedDms).
// BM_datumBl2blFile: the datum change by the grid (RegionalThen3Par) over a 400,000-record synthetic
// parameter file, forward (argument 0) and inverse (1), on packed latitudes and longitudes (the
// program's default notation, the TKY2JGD files' own).
#include "batch/bl2xy_file.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/xy2bl_file.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"
#include "bench_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int64_t fileLines = 1000000;

using bench_files::scratchPath;

// Packed ddmmss.sssss with five decimals of the seconds, as the TKY2JGD files give them.
double packed(double degrees)
{
    const int d = static_cast<int>(degrees);
    const int m = static_cast<int>((degrees - d) * 60);
    const double s = std::round(((degrees - d) * 60 - m) * 60 * 1e5) / 1e5;
    return d * 10000 + m * 100 + std::min(s, 59.99999);
}

// "B L name", neighbouring points close together: latitudes 34.7° to 38.7°, longitudes 136.05° to
// 143.95°; in decimal degrees with twelve decimals, or packed.
std::string writeLatLonFile(const std::string& path, bool packedDms)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int64_t i = 0; i < fileLines; ++i) {
        const double b = 34.7 + 0.004 * static_cast<double>(i % 1000) + 1.234567e-7;
        const double l = 136.05 + 0.0079 * static_cast<double>(i / 1000) + 7.654321e-8;
        if (packedDms)
            std::fprintf(f, "%.5f %.5f P%lld\r\n", packed(b), packed(l), static_cast<long long>(i));
        else
            std::fprintf(f, "%.12f %.12f P%lld\r\n", b, l, static_cast<long long>(i));
    }
    std::fclose(f);
    return path;
}

// Runs the engine over the input into a work file, every iteration a whole run.
void runEngine(benchmark::State& state, batch::FileEngine engine, const core::BatchOptions& options,
               const batch::RunSettings& settings, const std::string& input)
{
    batch::RunContext context;
    context.options = options;
    context.settings = settings;
    context.inputPath = input;
    bench_files::runWholeFile(state, engine, context, fileLines);
}

void BM_bl2xyFile(benchmark::State& state)
{
    core::fillEllipsoids();
    core::zoneNo = 9;
    core::zoneOriginLat = 360000;
    core::zoneOriginLon = 1395000;
    // the comparison script names the file and removes it itself
    const char* shared = std::getenv("TOLV_BENCH_BL2XY_INPUT");
    const std::string input = writeLatLonFile(shared && *shared ? shared : scratchPath("bl2xy_points.txt"), false);
    core::BatchOptions options;
    options.planeDatum = core::PlaneDatum::Jgd2000;
    batch::RunSettings settings;
    settings.zoneNo = 9;
    settings.inBlFormat = core::DecimalDeg;
    settings.outXyDecimals = core::Places3;
    runEngine(state, batch::bl2xyFile, options, settings, input);
    if (!shared || !*shared) std::remove(input.c_str());
}
BENCHMARK(BM_bl2xyFile)->Unit(benchmark::kMillisecond);

void BM_datumBl2blFile(benchmark::State& state)
{
    static testing_support::QuietPlatform quiet;
    platform::install(&quiet);  // other benchmarks of the program may have installed their own
    core::fillEllipsoids();
    core::batchMode = 1;
    testing_support::ParFileOptions grid;
    grid.records = 400000;
    const std::string par = scratchPath("lat2_grid.par");
    testing_support::writeFileBytes(par, testing_support::generateParFile(grid).bytes);
    const bool loaded = !core::loadParFile(par).empty();
    std::remove(par.c_str());
    if (!loaded) {
        state.SkipWithError("grid not loaded");
        return;
    }
    const std::string input = writeLatLonFile(scratchPath("datum_points.txt"), true);
    core::BatchOptions options;
    options.datumMethod = core::DatumMethod::RegionalThen3Par;
    options.inverse = state.range(0) == 1;
    batch::RunSettings settings;  // PackedDms in and out, the program's default notation
    runEngine(state, batch::datumBl2blFile, options, settings, input);
    std::remove(input.c_str());
    core::parCount = 0;
    core::rebuildParIndex();
    core::batchMode = 0;
}
BENCHMARK(BM_datumBl2blFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_xy2blFile(benchmark::State& state)
{
    core::fillEllipsoids();
    core::zoneNo = 9;
    core::zoneOriginLat = 360000;
    core::zoneOriginLon = 1395000;
    const std::string input = scratchPath("xy2bl_points.txt");
    FILE* f = std::fopen(input.c_str(), "wb");
    for (int64_t i = 0; i < fileLines; ++i)
        std::fprintf(f, "%.3f %.3f P%lld\r\n", -200000 + 0.4 * static_cast<double>(i % 1000000) + 0.123,
                     -100000 + 200.0 * static_cast<double>(i % 1000) + 0.456, static_cast<long long>(i));
    std::fclose(f);
    core::BatchOptions options;
    options.planeDatum = core::PlaneDatum::Jgd2000;
    batch::RunSettings settings;
    settings.zoneNo = 9;
    settings.inXyDecimals = core::Places3;
    settings.outBlFormat = static_cast<int16_t>(state.range(0));
    runEngine(state, batch::xy2blFile, options, settings, input);
    std::remove(input.c_str());
}
BENCHMARK(BM_xy2blFile)
    ->Arg(core::PackedDms)
    ->Arg(core::DotDms)
    ->Arg(core::DashedDms)
    ->Arg(core::DecimalDeg)
    ->Unit(benchmark::kMillisecond);

}  // namespace
