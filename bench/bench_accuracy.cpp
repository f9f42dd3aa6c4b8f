// The accuracy table's point reader over a file of 1,000,000 lines: 968,000 comment lines, then 32,000
// points, both passes, a pump that does nothing. Floor: 1,000,000 lines a second on one core.
#include "bench_files.h"
#include "tools/accuracy/accuracy_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int fileLines = 1000000;
constexpr int points = 32000;

const std::string& accuracyInputFile()
{
    // The lambda runs on the first call only, so the million-line file is written once per process
    // and every later run reuses it; this file never removes it.
    static const std::string path = [] {
        const std::string p = bench_files::scratchPath("accuracy.txt");
        std::ofstream out(p, std::ios::binary);
        // This writes fileLines - points = 968,000 comment lines first, so the reader has to pass
        // all of them before it reaches any point.
        for (int i = 0; i < fileLines - points; ++i) out << "# survey note " << i << " of the field book\r\n";
        // Each point line is name, X and Y, separated by two spaces and ending in CRLF; for i = 2,
        // that is P2, -12344.216 and 23459.529.
        for (int i = 0; i < points; ++i)
            out << "P" << i << "  " << (-12345.678 + i * 0.731) << "  " << (23456.789 + (i % 97) * 1.37) << "\r\n";
        return p;
    }();
    return path;
}

void BM_readAccuracyInput(benchmark::State& state)
{
    const std::string& path = accuracyInputFile();
    core::BatchOptions options;
    options.delimiter = core::Delimiter::Space;
    options.nameColumn = 1, options.xbColumn = 2, options.ylColumn = 3;
    int64_t rows = 0;
    // The fourth callback adds each row's length to rows, and the other callbacks do nothing.
    const tools::accuracy::AccuracyReadView view{[] {}, [](int64_t) {}, [](int64_t) {},
                                       [&](const std::string& row) { rows += static_cast<int64_t>(row.size()); },
                                       [] {}};
    for (auto _ : state) benchmark::DoNotOptimize(tools::accuracy::readAccuracyInput(path, options, 1, view));
    // The item count is all 1,000,000 lines, comments included, so the rate compares directly with
    // the one-million-lines floor.
    state.SetItemsProcessed(state.iterations() * fileLines);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * fileLines,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_readAccuracyInput)->Unit(benchmark::kMillisecond);

}  // namespace
