// What the file-engine benchmarks share: where their files go, and one whole run of an engine every
// iteration into a work file.
#pragma once

#include "batch/batch_run.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "support/parfile_generator.h"
#include "support/quiet_platform.h"
#include "support/scratch_folder.h"
#include "support/stub_file_engine.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_files {

// A file of this process in its scratch folder, removed when the process ends.
using testing_support::scratchPath;

// The grid of the engine benchmarks: a synthetic parameter file of 400,000 records (the size of the
// datum-change file) from 34°40' N, 136° E, eight first-order meshes wide, so about 34°40'..40° N and
// 136°..144° E; written once per process and removed at its exit.
struct SyntheticGrid {
    std::string par = scratchPath("grid.par");
    testing_support::QuietPlatform quiet;
    SyntheticGrid()
    {
        testing_support::ParFileOptions o;
        o.records = 400000;
        o.firstLat1 = 52;
        o.firstLon1 = 36;
        o.firstOrderColumns = 8;
        o.seed = 3;
        testing_support::writeFileBytes(par, testing_support::generateParFile(o).bytes);
    }
    ~SyntheticGrid() { std::remove(par.c_str()); }
};

// Loads the synthetic grid as the driver runs the engines (batchMode set, so lookups show nothing), with
// a quiet platform and the ellipsoids filled; false (and the benchmark skipped) when it does not load.
inline bool loadSyntheticGrid(benchmark::State& state)
{
    static SyntheticGrid grid;
    platform::install(&grid.quiet);  // other benchmarks of the program may have installed their own
    core::fillEllipsoids();
    core::batchMode = 1;
    core::parPath = core::parPathPrev = grid.par;
    if (core::loadParFile(grid.par).empty()) {
        state.SkipWithError("grid not loaded");
        return false;
    }
    return true;
}

// Runs `run(context)` over the context's input every iteration, into a fresh work file, with a recording
// view and a fake clock; every one of `points` lines must come out as a point. Counts the lines as the
// items processed and returns the last run's result.
template <class Run>
batch::RunResult runWholeFile(benchmark::State& state, Run run, batch::RunContext context, int64_t points)
{
    const std::string output = scratchPath("temp");
    testing_support::RecordingView view;
    testing_support::FakeClock clock;
    batch::RunResult r;
    for (auto _ : state) {
        view = {};
        rt::TextFileWriter writer(output, rt::TextFileWriter::Mode::Output);
        context.output = &writer;
        context.view = &view;
        context.clock = &clock;
        r = run(context);
        benchmark::DoNotOptimize(r.points);
        if (r.points != points) state.SkipWithError("points lost");
    }
    context.output = nullptr;
    state.SetItemsProcessed(state.iterations() * points);
    std::remove(output.c_str());
    return r;
}

}  // namespace bench_files
