// The area calculation without its engine: a parcel of 2,000 boundary points found among 32,000 SIMA
// lines (the most the window reads), and its table. Floor: 50 calculations a second.
#include "tools/area/area_table.h"
#include "tools/area/parcel_lookup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int listLines = 32000;
constexpr int parcelPoints = 2000;

// Point records first (the parcel's points scattered among others), then the parcel at the end, so that
// the lookup passes every line.
const std::vector<std::string>& simaLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> v = {"G00,01,bench,", "A00,"};
        const int others = listLines - parcelPoints - 2 - 3 - parcelPoints;
        for (int i = 0; i < parcelPoints + others; ++i) {
            const bool boundary = i % 15 == 0 && i / 15 < parcelPoints;
            const std::string name = boundary ? "K-" + std::to_string(i / 15) : "P" + std::to_string(i);
            v.push_back("A01," + std::to_string(i) + "," + name + "," + std::to_string(-12345.678 + i * 0.731) + "," +
                        std::to_string(23456.789 + (i % 97) * 1.37) + ",0.000,");
        }
        v.push_back("A99,");
        v.push_back("D00,1,123-4,");
        for (int k = 0; k < parcelPoints; ++k) v.push_back("B01," + std::to_string(k) + ",K-" + std::to_string(k) + ",");
        v.push_back("D99,");
        return v;
    }();
    return lines;
}

void BM_lookupParcel(benchmark::State& state)
{
    const auto& lines = simaLines();
    for (auto _ : state) {
        const auto result = tools::area::lookupParcel(lines, "123-4");
        if (result.points.size() != parcelPoints) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["calculations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_lookupParcel)->Unit(benchmark::kMillisecond);

void BM_buildAreaTable(benchmark::State& state)
{
    const auto points = tools::area::areaPointsOf(tools::area::lookupParcel(simaLines(), "123-4").points);
    for (auto _ : state) {
        auto table = tools::area::buildAreaTableLines("123-4", points, 1,
                                                      tools::area::AreaColumnSet::WithDistanceAndAngle, 1);
        benchmark::DoNotOptimize(table);
    }
    state.counters["calculations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_buildAreaTable)->Unit(benchmark::kMillisecond);

}  // namespace
