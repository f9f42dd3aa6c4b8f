// The latitude/longitude engines with plane coordinates on both sides over a synthetic 1,000,000-line
// file: each benchmark is the whole run (the counting pass, the reading pass, two projections and the grid
// shift a point, the listing written to a work file) and counts input lines per second. The grid is a
// synthetic parameter file of 400,000 records (bench_files::loadSyntheticGrid).
//
// BM_datumBl2blxyFile: the datum change by RegionalThen3Par; BM_crustBl2blxyFile: the crustal correction.
// The argument is the direction: 0 forward, 1 inverse (chkInv).
#include "batch/batch_run.h"
#include "batch/lat_engines.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"
#include "bench_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int64_t benchLines = 1000000;

using bench_files::scratchPath;

// Packed "ddmmss.sssss dddmmss.sssss name" points as a survey file holds them, each near the one before:
// rows of 1,000 points 7.2" apart eastwards from 137°, the rows 3.6" apart northwards from 35°, so the
// file covers 35°..36° and 137°..139°, inside the grid's area. Written a line at a time.
std::string latLonFile(int64_t lines)
{
    const std::string path = scratchPath("latlon.txt");
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int64_t i = 0; i < lines; ++i) {
        const double latSeconds = 3.6 * static_cast<double>(i / 1000) + 0.12345;
        const double lonSeconds = 7.2 * static_cast<double>(i % 1000) + 0.54321;
        const int latWhole = static_cast<int>(latSeconds), lonWhole = static_cast<int>(lonSeconds);
        std::fprintf(f, "%02d%02d%08.5f %03d%02d%08.5f P%lld\r\n", 35 + latWhole / 3600, latWhole / 60 % 60,
                     latWhole % 60 + (latSeconds - latWhole), 137 + lonWhole / 3600, lonWhole / 60 % 60,
                     lonWhole % 60 + (lonSeconds - lonWhole), static_cast<long long>(i));
    }
    std::fclose(f);
    return path;
}

// The input file, made once per process and removed at exit.
struct LatBenchFiles {
    std::string input = latLonFile(benchLines);
    ~LatBenchFiles() { std::remove(input.c_str()); }
};

void runLatEngine(benchmark::State& state, batch::FileEngine engine, core::ConversionKind kind)
{
    static LatBenchFiles f;
    if (!bench_files::loadSyntheticGrid(state)) return;
    core::zoneOriginLat = 360000.;
    core::zoneOriginLon = 1395000.;
    batch::RunContext context;
    context.options.conversionKind = kind;
    context.options.route = core::CoordinateRoute::BlToBlAndXy;
    context.options.inverse = state.range(0) != 0;
    context.options.datumMethod = core::DatumMethod::RegionalThen3Par;
    context.options.saveFormat = core::SaveFormat::Space;
    context.settings.zoneNo = 9;
    context.settings.inXyDecimals = core::Places3;
    context.settings.outXyDecimals = core::Places3;
    context.settings.inBlFormat = core::PackedDms;
    context.settings.outBlFormat = core::PackedDms;
    context.inputPath = f.input;
    const batch::RunResult r = bench_files::runWholeFile(state, engine, context, benchLines);
    state.counters["failedPoints"] = static_cast<double>(r.failedPoints);
}

void BM_datumBl2blxyFile(benchmark::State& state)
{
    runLatEngine(state, batch::datumBl2blxyFile, core::ConversionKind::DatumChange);
}
BENCHMARK(BM_datumBl2blxyFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_crustBl2blxyFile(benchmark::State& state)
{
    runLatEngine(state, batch::crustBl2blxyFile, core::ConversionKind::CrustalCorrection);
}
BENCHMARK(BM_crustBl2blxyFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
