// Reading point text files: line selection, split and two angle readings a line, over a synthetic file
// of 1,000,000 lines held in memory. Floors: 3 million lines a second in PackedDms, 1.5 million in
// DecimalDeg, whose reading goes through the masks.
#include "batch/point_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int fileLines = 1'000'000;

// Every 100th line a comment; the others latitude, longitude and name, blank-separated.
std::string syntheticFile(int16_t format)
{
    std::string text;
    text.reserve(static_cast<size_t>(fileLines) * 40);
    char line[96];
    for (int i = 0; i < fileLines; ++i) {
        if (i % 100 == 0) {
            text += "# block " + std::to_string(i / 100) + "\n";
            continue;
        }
        const int sec = i % 60, min = (i / 60) % 60;
        if (format == core::DecimalDeg)
            std::snprintf(line, sizeof line, "%.9f %.9f P%d\n", 35 + min / 60.0 + sec / 3600.0 + i * 1e-9,
                          139 + sec / 60.0 + min / 3600.0 + i * 1e-9, i);
        else
            std::snprintf(line, sizeof line, "35%02d%02d.%05d 139%02d%02d.%05d P%d\n", min, sec, i % 100000, sec,
                          min, (i * 7) % 100000, i);
        text += line;
    }
    return text;
}

void readAll(benchmark::State& state, int16_t format)
{
    const std::string text = syntheticFile(format);
    const batch::PointTextFile file(core::BatchOptions{}, batch::PointTextValues::Angles, format);
    int64_t points = 0;
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        uint64_t number = 0;
        batch::PointTextPoint point;
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            const std::string_view line(p, static_cast<size_t>(nl - p));
            p = nl + 1;
            if (file.readLine(line, ++number, point)) ++points;
            benchmark::DoNotOptimize(point.firstDegrees);
        }
    }
    if (points != static_cast<int64_t>(state.iterations()) * (fileLines - fileLines / 100))
        state.SkipWithError("points lost");
    state.SetItemsProcessed(state.iterations() * fileLines);
}

void BM_PointTextFile(benchmark::State& state) { readAll(state, static_cast<int16_t>(state.range(0))); }
BENCHMARK(BM_PointTextFile)->Arg(core::PackedDms)->Arg(core::DecimalDeg)->Unit(benchmark::kMillisecond);

}  // namespace
