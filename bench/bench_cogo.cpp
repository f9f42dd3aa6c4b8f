// The coordinate geometry tool's SIMA read: a file of 32,000 point records (the read's line limit) parsed
// into coordinate-list rows and sorted as the window lists them, with the event loop a no-op.
#include "bench_files.h"
#include "tools/cogo/coord_list_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void BM_readCogoSima(benchmark::State& state)
{
    static testing_support::QuietPlatform quiet;
    platform::install(&quiet);
    const std::string path = bench_files::scratchPath("cogo.sim");
    constexpr int lines = 32000;
    std::string bytes;
    bytes.reserve(lines * 48);
    for (int i = 0; i < lines; ++i) {
        // numbers in a shuffled order, so that the sort has work to do
        const int n = static_cast<int>((static_cast<long long>(i) * 7919) % lines) + 1;
        char line[96];
        const int len = std::snprintf(line, sizeof line, "A01,%d,P%d,%.3f,%.3f,,\r\n", n, n,
                                      -12345.678 + i * 0.731, 2345.125 - i * 0.419);
        bytes.append(line, static_cast<size_t>(len));
    }
    testing_support::writeFileBytes(path, bytes);
    for (auto _ : state) {
        tools::cogo::CogoSimaRead read = tools::cogo::readCogoSimaFile(path, [] {});
        std::stable_sort(read.rows.begin(), read.rows.end());
        benchmark::DoNotOptimize(read.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    std::remove(path.c_str());
}
BENCHMARK(BM_readCogoSima)->Unit(benchmark::kMillisecond);

}  // namespace
