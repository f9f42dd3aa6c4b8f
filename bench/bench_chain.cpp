// The chain tool's steps without a window over 1,000,000 synthetic points (zone 9, spread over some 30 km
// by 20 km) on a 400,000-record synthetic grid: keisan1 and keisan3 make the rows from the points,
// keisan2 and keisan4 complete the rows that the first step of their direction listed. One core, no
// event pump. Counts rows per second.
#include "bench_files.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"
#include "tools/chain/chain_rows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tools::chain::ChainDirection;
using tools::chain::OutDecimals;

constexpr size_t kPoints = 1000000;
// The point name is a P padded with spaces, and every row uses it.
const std::string kName = "P               ";

// Points lie on 1,000 columns 30 m apart and 1,000 rows 20 m apart. For i = 123456, X = -20000 +
// 456 * 30 = -6320 and Y = -10000 + 123 * 20 = -7540.
double pointX(size_t i) { return -20000.0 + static_cast<double>(i % 1000) * 30.0; }
double pointY(size_t i) { return -10000.0 + static_cast<double>(i / 1000) * 20.0; }

// The grid loaded once for the whole process.
bool gridReady()
{
    // The static lambda sets the shared state and loads the grid on the first call only. Later
    // calls return the cached result, including a failed load.
    static const bool ready = [] {
        // The platform object is static so that the pointer given to install stays valid for the
        // rest of the process.
        static testing_support::QuietPlatform quiet;
        platform::install(&quiet);
        core::fillEllipsoids();
        // These globals stay set for the whole process, so every later benchmark sees batch mode,
        // zone 9 and this origin.
        core::batchMode = 1;
        core::zoneNo = 9;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1395000;
        testing_support::ParFileOptions grid;
        grid.records = 400000;
        const std::string par = bench_files::scratchPath("chain_grid.par");
        testing_support::writeFileBytes(par, testing_support::generateParFile(grid).bytes);
        const bool loaded = !core::loadParFile(par).empty();
        // The scratch parameter file is removed right after the load, whether or not the load
        // succeeded.
        std::remove(par.c_str());
        return loaded;
    }();
    return ready;
}

// This builds the step-1 rows outside the timed loop, so runStep2 times only the second step.
std::vector<std::string> step1Rows(ChainDirection dir)
{
    std::vector<std::string> rows;
    rows.reserve(kPoints);
    for (size_t i = 0; i < kPoints; ++i)
        rows.push_back(tools::chain::chainStep1Row(dir, kName, pointX(i), pointY(i), core::Places3, OutDecimals::Four));
    return rows;
}

void runStep1(benchmark::State& state, ChainDirection dir)
{
    if (!gridReady()) {
        state.SkipWithError("grid not loaded");
        return;
    }
    size_t failed = 0;
    for (auto _ : state) {
        // The counter is reset in each iteration, so only the last pass decides whether the run is
        // marked as an error.
        failed = 0;
        for (size_t i = 0; i < kPoints; ++i) {
            const std::string row =
                tools::chain::chainStep1Row(dir, kName, pointX(i), pointY(i), core::Places3, OutDecimals::Four);
            // A row that ends in a comma is counted as a failed point.
            failed += row.back() == ',';
            benchmark::DoNotOptimize(row.data());
        }
    }
    // The error is reported after the timed loop so that the failure check does not stop the
    // timing partway.
    if (failed) state.SkipWithError("points outside the grid");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPoints));
}

void runStep2(benchmark::State& state, ChainDirection dir)
{
    if (!gridReady()) {
        state.SkipWithError("grid not loaded");
        return;
    }
    const std::vector<std::string> rows = step1Rows(dir);
    size_t failed = 0;
    for (auto _ : state) {
        failed = 0;
        // Each step-1 row of the same direction is fed back through step 2.
        for (const std::string& r : rows) {
            const std::string row = tools::chain::chainStep2Row(dir, r, OutDecimals::Four);
            failed += row.back() == ',';
            benchmark::DoNotOptimize(row.data());
        }
    }
    if (failed) state.SkipWithError("rows failed");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPoints));
}

// Steps 1 and 3 share runStep1, and steps 2 and 4 share runStep2; they differ only in direction.
void BM_frmW_keisan1(benchmark::State& state) { runStep1(state, ChainDirection::Forward); }
void BM_frmW_keisan2(benchmark::State& state) { runStep2(state, ChainDirection::Forward); }
void BM_frmW_keisan3(benchmark::State& state) { runStep1(state, ChainDirection::Inverse); }
void BM_frmW_keisan4(benchmark::State& state) { runStep2(state, ChainDirection::Inverse); }
BENCHMARK(BM_frmW_keisan1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmW_keisan2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmW_keisan3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frmW_keisan4)->Unit(benchmark::kMillisecond);

}  // namespace
