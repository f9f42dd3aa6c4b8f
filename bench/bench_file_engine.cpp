// The file engines over a synthetic point text file: each benchmark runs the whole run (the counting
// pass, the reading pass, the listing written to a work file) and counts input lines per second. The
// engines of the latitude/longitude and plane-coordinate files join this file.
//
// BM_engineFrame: the frame with an identity transform (every point is still read, its X and Y formatted
// once, and its row written). The argument is the number of lines; the counter peakRssKiB is the process's
// peak resident memory after the run, so the 10,000-line run followed by the 1,000,000-line run shows
// how much memory a long file adds (the frame streams: it should add next to nothing).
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
