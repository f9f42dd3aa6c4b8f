// BM_frmH_keisan1: the elevation tool's file run (tools::height::runElevationFile) alone over 1,000,000 points
// on a grid that covers them, both work files written, the list taking its 32,000 rows. Arg 0: a text
// file, arg 1: a SIMA file. Floor: 250,000 lines a second on one core.
#include "bench_files.h"
#include "support/elevation_grid.h"
#include "support/quiet_platform.h"
#include "tools/height/elevation_run.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class CountingList : public tools::height::ElevationRunView {
public:
    size_t listCount() const override { return rows; }
    void appendRow(const tools::height::ElevationListRow&) override { ++rows; }
    void yield() override {}
    size_t rows = 0;
};

void BM_frmH_keisan1(benchmark::State& state)
{
    testing_support::QuietPlatform quiet;
    platform::Platform* previous = platform::install(&quiet);
    testing_support::fillElevationGrid(0.5, 1.0 / 64, 1.0 / 128);
    const bool sima = state.range(0) == 1;
    const std::string input = bench_files::scratchPath(sima ? "elev.sim" : "elev.txt");
    constexpr int points = 1000000;
    {
        rt::TextFileWriter w(input, rt::TextFileWriter::Mode::Output);
        std::string line;
        for (int i = 0; i < points; ++i) {
            // spread over 30 km by 30 km inside the grid
            const double x = -15000 + (i % 1000) * 30.0 + 0.123;
            const double y = -15000 + (i / 1000) * 30.0 + 0.456;
            const std::string h = std::to_string(10 + (i % 97) * 0.25);
            if (sima) line = "A01," + std::to_string(i + 1) + ",P" + std::to_string(i) + "," + std::to_string(x) + "," +
                             std::to_string(y) + "," + h + ",\r\n";
            else line = std::to_string(x) + " " + std::to_string(y) + " " + h + " P" + std::to_string(i) + "\r\n";
            w.writeRaw(line);
        }
        w.close();
    }
    const std::vector<std::string> header(12, "header");
    const tools::height::ElevationRunFiles files{input, bench_files::scratchPath("temp"), bench_files::scratchPath("temp2")};
    for (auto _ : state) {
        CountingList list;
        const tools::height::ElevationRunResult r = tools::height::runElevationFile(files, header, 9, list);
        if (r.points != points) state.SkipWithError("points lost");
    }
    state.SetItemsProcessed(state.iterations() * points);
    std::remove(input.c_str());
    std::remove(files.temp.c_str());
    std::remove(files.temp2.c_str());
    platform::install(previous);
}

}  // namespace

BENCHMARK(BM_frmH_keisan1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
