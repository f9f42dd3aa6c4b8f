// The file engines over a synthetic point text file: each benchmark runs the whole run (the counting
// pass, the reading pass, the listing written to a work file) and counts input lines per second. The
// engines of the latitude/longitude and plane-coordinate files join this file.
//
// The plane-coordinate engines over 1,000,000 points of zone IX inside the synthetic grid
// (bench_files::loadSyntheticGrid), forward (argument 0) and inverse (1), PackedDms and three decimals:
// BM_datumXy2xyFile and BM_crustXy2xyFile (X and Y only: the projection makes no texts but the X, Y ones),
// BM_datumXy2xyAndBlFile and BM_crustXy2xyAndBlFile (both sides' latitude, longitude, bearing and scale
// texts a point). The datum change by RegionalThen3Par. The counter failedPoints should stay 0.
//
// BM_engineFrame: the frame with an identity transform (every point is still read, its X and Y formatted
// once, and its row written). The argument is the number of lines; the counter peakRssKiB is the process's
// peak resident memory after the run, so the 10,000-line run followed by the 1,000,000-line run shows
// how much memory a long file adds (the frame streams: it should add next to nothing).
#include "batch/crust_xy2xy.h"
#include "batch/datum_xy2xy.h"
#include "batch/file_engine.h"
#include "bench_files.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using bench_files::scratchPath;

// Points "X Y name" with three decimals around a zone's origin, written a line at a time so that making
// the file costs no memory.
std::string pointFile(int64_t lines)
{
    const std::string path = scratchPath("points_" + std::to_string(lines) + ".txt");
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int64_t i = 0; i < lines; ++i)
        std::fprintf(f, "%.3f %.3f P%lld\r\n", -12345.678 + 0.007 * static_cast<double>(i),
                     45678.901 - 0.013 * static_cast<double>(i % 1000), static_cast<long long>(i));
    std::fclose(f);
    return path;
}

// The identity transform: the output side is the input side, formatted once, and the row is the format
// conversion's (X, Y, name).
class IdentityEngine : public testing_support::ShiftEngine {
public:
    IdentityEngine() : ShiftEngine(0, 0) {}
    void convert(const batch::PointTextPoint& point, batch::PointResult& result) override
    {
        batch::setXyText(result.x[0], mask_, point.first);
        batch::setXyText(result.y[0], mask_, point.second);
        result.x[1] = result.x[0];
        result.y[1] = result.y[0];
    }
    void appendListingRow(std::string& out, std::string_view cp932Name, const batch::PointTextPoint&,
                          const batch::PointResult& r) override
    {
        out.append(r.x[1]).append(1, ' ').append(r.y[1]).append(1, ' ').append(cp932Name);
    }

private:
    rt::NumberMask mask_{core::xyPattern(core::Places3)};
};

long peakRssKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_engineFrame(benchmark::State& state)
{
    const int64_t lines = state.range(0);
    const std::string input = pointFile(lines);
    batch::RunContext context;
    context.inputPath = input;
    const auto identityRun = [](const batch::RunContext& c) {
        IdentityEngine identity;
        return batch::runFileEngine(c, identity);
    };
    bench_files::runWholeFile(state, identityRun, context, lines);
    state.counters["peakRssKiB"] = static_cast<double>(peakRssKiB());
    std::remove(input.c_str());
}
BENCHMARK(BM_engineFrame)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The counting pass alone (InputLines over the whole file).
void BM_countInputLines(benchmark::State& state)
{
    const int64_t lines = state.range(0);
    const std::string input = pointFile(lines);
    for (auto _ : state) benchmark::DoNotOptimize(batch::countInputLines(input));
    state.SetItemsProcessed(state.iterations() * lines);
    std::remove(input.c_str());
}
BENCHMARK(BM_countInputLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// X, Y of zone IX on a 1,000 x 1,000 lattice 100 m by 140 m: 35°06'..36° N, 138°12'..139°43' E, inside the
// synthetic grid.
struct PlaneBenchFile {
    std::string path = scratchPath("plane_points.txt");
    PlaneBenchFile()
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        for (int64_t i = 0; i < 1000000; ++i)
            std::fprintf(f, "%.3f %.3f P%lld\r\n", -100000 + 100.0 * static_cast<double>(i / 1000) + 0.123,
                         -150000 + 140.0 * static_cast<double>(i % 1000) + 0.456, static_cast<long long>(i));
        std::fclose(f);
    }
    ~PlaneBenchFile() { std::remove(path.c_str()); }
};

void runPlaneEngine(benchmark::State& state, batch::FileEngine engine, core::ConversionKind kind)
{
    static PlaneBenchFile file;
    if (!bench_files::loadSyntheticGrid(state)) return;
    core::zoneOriginLat = 360000.;
    core::zoneOriginLon = 1395000.;
    batch::RunContext context;
    context.options.conversionKind = kind;
    context.options.inverse = state.range(0) != 0;
    context.options.datumMethod = core::DatumMethod::RegionalThen3Par;
    context.settings.zoneNo = 9;
    context.settings.inXyDecimals = core::Places3;
    context.settings.outXyDecimals = core::Places3;
    context.inputPath = file.path;
    const batch::RunResult r = bench_files::runWholeFile(state, engine, context, 1000000);
    state.counters["failedPoints"] = static_cast<double>(r.failedPoints);
}

void BM_datumXy2xyFile(benchmark::State& state)
{
    runPlaneEngine(state, batch::datumXy2xyFile, core::ConversionKind::DatumChange);
}
BENCHMARK(BM_datumXy2xyFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_crustXy2xyFile(benchmark::State& state)
{
    runPlaneEngine(state, batch::crustXy2xyFile, core::ConversionKind::CrustalCorrection);
}
BENCHMARK(BM_crustXy2xyFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_datumXy2xyAndBlFile(benchmark::State& state)
{
    runPlaneEngine(state, batch::datumXy2xyAndBlFile, core::ConversionKind::DatumChange);
}
BENCHMARK(BM_datumXy2xyAndBlFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_crustXy2xyAndBlFile(benchmark::State& state)
{
    runPlaneEngine(state, batch::crustXy2xyAndBlFile, core::ConversionKind::CrustalCorrection);
}
BENCHMARK(BM_crustXy2xyAndBlFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
