// The parameter analysis's two streaming loops over a million lines: the node extraction of
// runParAnalysis (parameter file -> node file) and the listing-to-KML conversion of makeXML.
#include "bench_files.h"

#include "batch/kml_writer.h"
#include "batch/param_analysis.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int64_t millionLines = 1000000;

// A TKY2JGD-type file of a million records with valid mesh codes (cells of 1,000 first-order meshes).
std::string parFile()
{
    const std::string path = bench_files::scratchPath("analysis.par");
    std::ofstream out(path, std::ios::binary);
    // The two header lines come before the first mesh record.
    out << "JGD2000-TokyoDatum Ver.2.1.1\r\nMeshCode dB(sec) dL(sec)\r\n";
    char line[64];
    for (int64_t i = 0; i < millionLines; ++i) {
        // For i = 12345, first = 1, second = 59 and third = 45, which gives the code 3023, then 7
        // and 3, then 4 and 5: 30237345.
        const int64_t first = i / 6400, second = i / 100 % 64, third = i % 100;
        std::snprintf(line, sizeof line, "%02d%02d%d%d%d%d   12.79799  -8.13354\r\n", static_cast<int>(30 + first / 40),
                      static_cast<int>(22 + first % 40), static_cast<int>(second / 8), static_cast<int>(second % 8),
                      static_cast<int>(third / 10), static_cast<int>(third % 10));
        out << line;
    }
    return path;
}

// The engine's listing: 18 header lines and a million rows, one in a hundred not converted.
std::string listingFile()
{
    const std::string path = bench_files::scratchPath("analysis.temp2");
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= 18; ++i) out << "header " << i << "\r\n";
    char line[320];
    for (int64_t i = 0; i < millionLines; ++i) {
        // X walks 1,000 columns 925.5 apart and Y steps 1140.25 every 1,000 rows.
        const double x = -35099.123 + (i % 1000) * 925.5, y = -23504.5 + (i / 1000) * 1140.25;
        // Every hundredth row (i % 100 == 99) carries -9999. in its output fields. That makes
        // 10,000 such rows, which is why the check below expects 990,000 placemarks.
        if (i % 100 == 99)
            std::snprintf(line, sizeof line,
                          "53393599 %16.6f %16.6f %16.3f %16.3f %12.6f 0.99990000 %16s %16s %16s %16s %12s -9999.\r\n",
                          35.658333, 139.7375, x, y, 0.123456, "-9999.", "-9999.", "-9999.", "-9999.", "-9999.");
        else
            std::snprintf(line, sizeof line,
                          "53393599 %16.6f %16.6f %16.3f %16.3f %12.6f 0.99990000 %16.6f %16.6f %16.3f %16.3f %12.6f "
                          "0.99990000 \r\n",
                          35.658333, 139.7375, x, y, 0.123456, 35.661562, 139.734264, x + 358.123, y - 291.75, 0.1234);
        out << line;
    }
    return path;
}

void BM_runParAnalysis(benchmark::State& state)
{
    // The parameter file is written outside the timed loop, and a fresh one is written on each run
    // because nothing caches it.
    const std::string par = parFile();
    const std::string temp = bench_files::scratchPath("analysis.temp");
    for (auto _ : state) {
        rt::TextFileReader in(par);
        rt::TextFileWriter out(temp, rt::TextFileWriter::Mode::Output);
        // It takes a default AnalysisRectangle, and every one of the million records has to come
        // out as a node or the run is marked as an error.
        const auto result = batch::extractNodes(in, out, batch::AnalysisRectangle{});
        // The writer is closed in each iteration because the next iteration opens the same work
        // file again in Output mode.
        out.close();
        if (result.nodes != static_cast<size_t>(millionLines)) state.SkipWithError("nodes lost");
    }
    state.SetItemsProcessed(state.iterations() * millionLines);
    // Both scratch files are removed after the last iteration, so a later run of this benchmark
    // writes them again.
    std::remove(par.c_str());
    std::remove(temp.c_str());
}
BENCHMARK(BM_runParAnalysis)->Unit(benchmark::kMillisecond);

void BM_makeXML(benchmark::State& state)
{
    // The listing is written once, outside the timed loop.
    const std::string listing = listingFile();
    const std::string kml = bench_files::scratchPath("analysis.kml");
    for (auto _ : state) {
        rt::TextFileReader in(listing);
        batch::KmlWriter out(kml);
        const size_t placemarks = batch::writeAnalysisKml(in, out, 9);
        out.close();
        // millionLines - millionLines / 100 = 990,000 is the count of rows that do not carry
        // -9999., and any other count marks the run as an error.
        if (placemarks != static_cast<size_t>(millionLines - millionLines / 100)) state.SkipWithError("rows lost");
    }
    state.SetItemsProcessed(state.iterations() * millionLines);
    std::remove(listing.c_str());
    std::remove(kml.c_str());
}
BENCHMARK(BM_makeXML)->Unit(benchmark::kMillisecond);

}  // namespace
