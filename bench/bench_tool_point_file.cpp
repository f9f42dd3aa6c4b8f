// The tools' reading rule of point files over a synthetic SIMA file of 1,000,000 lines: 32,000 points
// spread evenly, the 32,000th on the last line, and parcel records (D00, B01, with double-byte names)
// between them, all carried over into scratchText. No-op event pump. Counts lines per second.
#include "bench_files.h"
#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"
#include "tools/tool_point_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int64_t kLines = 1000000;

void BM_readToolPointFile(benchmark::State& state)
{
    testing_support::QuietPlatform quiet;
    platform::Platform* previous = platform::install(&quiet);
    const std::string path = bench_files::scratchPath("points.sim");
    {
        const std::string parcel = rt::utf8ToCp932("B01,12,境界杭12,\r\n");
        std::string file;
        file.reserve(static_cast<size_t>(kLines) * 24);
        int64_t point = 0;
        for (int64_t i = 0; i < kLines; ++i) {
            if (i == (point + 1) * kLines / tools::maxToolPoints - 1) {
                ++point;
                file += "A01," + std::to_string(point) + ",P" + std::to_string(point) + ",-12345.678," +
                        std::to_string(1000 + point) + ".125,,\r\n";
            } else {
                file += (i % 7 == 0) ? std::string("D00,1,parcel,1,\r\n") : parcel;
            }
        }
        testing_support::writeFileBytes(path, file);
    }
    core::BatchOptions naming;
    int64_t points = 0;
    for (auto _ : state) {
        points = 0;
        tools::readToolPointFile(path, naming, [&](const tools::ToolPoint& p) {
            benchmark::DoNotOptimize(p.x);
            ++points;
        });
        benchmark::DoNotOptimize(core::scratchText.size());
    }
    if (points != tools::maxToolPoints) state.SkipWithError("points lost");
    state.SetItemsProcessed(state.iterations() * kLines);
    std::remove(path.c_str());
    core::scratchText.clear();
    core::scratchText.shrink_to_fit();
    platform::install(previous);
}
BENCHMARK(BM_readToolPointFile)->Unit(benchmark::kMillisecond);

}  // namespace
