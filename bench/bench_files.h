// What the file-engine benchmarks share: where their files go, and one whole run of an engine every
// iteration into a work file.
#pragma once

#include "batch/batch_run.h"
#include "support/stub_file_engine.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench_files {

// Memory-backed /dev/shm when it is writable, so that the disk does not set the pace; else /tmp.
inline std::string scratchFolder() { return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// A file of this process in the scratch folder.
inline std::string scratchPath(const std::string& name)
{
    return scratchFolder() + "/tolv_bench_" + std::to_string(::getpid()) + "_" + name;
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
