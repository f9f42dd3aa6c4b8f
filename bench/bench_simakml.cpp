// The SIMA to KML converter's hot paths: the direct conversion (sima2 then kml2) over a million points,
// the parcel pipeline, and the deletion of marked rows from a full table.
#include "bench_files.h"

#include "tools/simakml/parcel_kml.h"
#include "tools/simakml/point_kml.h"
#include "tools/simakml/point_table.h"
#include "tools/simakml/sima_points.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A SIMA file of `points` A01 records spread over 60 km, written once per size.
std::string simaPointFile(int64_t points)
{
    const std::string path = bench_files::scratchPath("points_" + std::to_string(points) + ".sim");
    std::ofstream out(path, std::ios::binary);
    out << "G00,03,\r\nA00,\r\n";
    for (int64_t i = 0; i < points; ++i) {
        out << "A01," << i + 1 << ",P" << i + 1 << "," << (i % 600) * 100.125 - 30000 << ","
            << (i / 600 % 600) * 100.25 - 30000 << ",,\r\n";
    }
    out << "A99,\r\n";
    return path;
}

// Parcels of ten keys over `points` points (one parcel per ten points), after the points.
std::string simaParcelFile(int64_t points)
{
    const std::string path = bench_files::scratchPath("parcels_" + std::to_string(points) + ".sim");
    std::ofstream out(path, std::ios::binary);
    for (int64_t i = 0; i < points; ++i)
        out << "A01," << i + 1 << ",P," << (i % 1000) * 10.5 << "," << (i / 1000) * 10.5 << ",,\r\n";
    for (int64_t p = 0; p < points / 10; ++p) {
        out << "D00," << p + 1 << ",A-" << p + 1 << ",1,\r\n";
        for (int k = 1; k <= 10; ++k) out << "B01," << p * 10 + k << ",\r\n";
        out << "D99,\r\n";
    }
    return path;
}

tools::simakml::KmlProjection zone9()
{
    tools::simakml::KmlProjection p;
    p.keiset(8);
    return p;
}

constexpr int64_t millionPoints = 1000000;

void BM_sima2(benchmark::State& state)
{
    const std::string sima = simaPointFile(millionPoints);
    const auto projection = zone9();
    const tools::simakml::SimaRowBuilder builder(projection, tools::simakml::ReadRectangle{}, {"種別", "", "", "red-dot.png"});
    const std::string temp = bench_files::scratchPath("temp");
    for (auto _ : state) benchmark::DoNotOptimize(tools::simakml::sima2(sima, builder, temp));
    state.SetItemsProcessed(state.iterations() * millionPoints);
    std::remove(temp.c_str());
    std::remove(sima.c_str());
}
BENCHMARK(BM_sima2)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_kml2(benchmark::State& state)
{
    const std::string sima = simaPointFile(millionPoints);
    const auto projection = zone9();
    const tools::simakml::SimaRowBuilder builder(projection, tools::simakml::ReadRectangle{}, {"種別", "", "", "red-dot.png"});
    const std::string temp = bench_files::scratchPath("temp");
    const std::string work = bench_files::scratchPath("kml.txt");
    const tools::simakml::PointKmlOptions options{"https://maps.example/icons/", "", "", false};
    for (auto _ : state) {
        state.PauseTiming();
        tools::simakml::sima2(sima, builder, temp);  // kml2 deletes its input
        state.ResumeTiming();
        benchmark::DoNotOptimize(tools::simakml::kml2(temp, work, "red-dot.png", options));
    }
    state.SetItemsProcessed(state.iterations() * millionPoints);
    std::remove(work.c_str());
    std::remove(sima.c_str());
}
BENCHMARK(BM_kml2)->Unit(benchmark::kMillisecond)->Iterations(2);

// 100,000 points with 10,000 parcels, and a file of 1,000,000 lines (454,545 points, 45,454 parcels of
// twelve lines): the time must grow with the file, not faster.
void BM_runParcelKml(benchmark::State& state)
{
    const int64_t points = state.range(0);
    const std::string sima = simaParcelFile(points);
    const auto projection = zone9();
    const std::string work = bench_files::scratchPath("kml2.tmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::simakml::runParcelKml(sima, projection, tools::simakml::parcelColour(0), "1", work));
    state.SetItemsProcessed(state.iterations() * (points + points / 10 * 12));
    std::remove(work.c_str());
    std::remove(sima.c_str());
}
BENCHMARK(BM_runParcelKml)->Arg(100000)->Arg(454545)->Unit(benchmark::kMillisecond)->Iterations(2);

// "削除(&D)": every other row of a full table marked and deleted in one pass.
void BM_Command4_Click(benchmark::State& state)
{
    tools::simakml::PointTable full;
    for (int i = 0; i < 32000; ++i)
        full.rows.push_back({"種別\tP" + std::to_string(i) + "\t1.000\t2.000\t\t\t36.000000\t140.000000\t", i % 2 == 0});
    for (auto _ : state) {
        state.PauseTiming();
        tools::simakml::PointTable table = full;
        state.ResumeTiming();
        table.deleteMarked();
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_Command4_Click)->Unit(benchmark::kMicrosecond);

}  // namespace
