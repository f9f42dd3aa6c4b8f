// The parameter-file loader and the grid lookup on a synthetic file of the size of TKY2JGD.par
// (400,000 records, about 12 MB), and the lookup's corner search by the plain scan for comparison.

#include "bench_files.h"
#include "support/quiet_platform.h"
#include "core/grid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "support/linear_grid_scan.h"
#include "support/parfile_generator.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t benchRecords = 400000;

using testing_support::QuietPlatform;

// The area of the files: first-order meshes 5236 to 5943, in code order, as the published file is.
testing_support::ParFileOptions fileOptions(bool shuffled)
{
    testing_support::ParFileOptions o;
    o.records = benchRecords;
    o.firstLat1 = 52;
    o.firstLon1 = 36;
    o.firstOrderColumns = 8;
    o.shuffle = shuffled;
    o.seed = 3;
    return o;
}

// Written once per process into its scratch folder, removed at exit.
struct BenchFiles {
    std::string sorted, shuffled;
    QuietPlatform quiet;
    BenchFiles()
    {
        sorted = bench_files::scratchPath("sorted.par");
        shuffled = bench_files::scratchPath("shuffled.par");
        testing_support::writeFileBytes(sorted, testing_support::generateParFile(fileOptions(false)).bytes);
        testing_support::writeFileBytes(shuffled, testing_support::generateParFile(fileOptions(true)).bytes);
    }
    ~BenchFiles()
    {
        std::remove(sorted.c_str());
        std::remove(shuffled.c_str());
    }
};

BenchFiles& files()
{
    static BenchFiles f;
    platform::install(&f.quiet);  // other benchmarks of the program may have installed their own
    return f;
}

void load(const std::string& path)
{
    core::parPath = core::parPathPrev = path;
    if (core::loadParFile(path).empty()) std::abort();
}

// Points spread over the covered rows 52..58 of the area (latitudes 34.67..39.33, longitudes 136..144).
std::vector<std::pair<double, double>> points(size_t n)
{
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> lat(52 / 1.5, 59 / 1.5 - 0.01);
    std::uniform_real_distribution<double> lon(136.0, 144.0 - 0.01);
    std::vector<std::pair<double, double>> p(n);
    for (auto& q : p) q = {lat(rng), lon(rng)};
    return p;
}

// Arg: 0 the file in code order, 1 the same records shuffled.
void BM_loadParFile(benchmark::State& state)
{
    const std::string& path = state.range(0) ? files().shuffled : files().sorted;
    core::parPath = core::parPathPrev = path;
    for (auto _ : state) {
        std::string version = core::loadParFile(path);
        benchmark::DoNotOptimize(version);
    }
    state.SetItemsProcessed(state.iterations() * core::parCount);
    state.counters["records"] = core::parCount;
    state.counters["index_MB"] = static_cast<double>(core::parIndexBytes()) / 1e6;
    state.counters["arrays_MB"] = static_cast<double>(sizeof core::parMesh + sizeof core::parDB + sizeof core::parDL) / 1e6;
}
BENCHMARK(BM_loadParFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same load as the first thing a fresh process does with the grid (tolv_first_load, started every
// iteration): what the program's start-up meets. The time is the load's own wall clock inside the child;
// cpu_ms and minor_faults are the child's CPU time and page faults of the load.
void BM_loadParFileFirstInProcess(benchmark::State& state)
{
    const std::string& path = files().sorted;
    double cpuMs = 0, faults = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* const argv[] = {const_cast<char*>(TOLV_FIRST_LOAD_EXE), const_cast<char*>(path.c_str()), nullptr};
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, TOLV_FIRST_LOAD_EXE, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string text;
        char chunk[256];
        for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tolv_first_load failed");
            return;
        }
        long long wallNs = 0, cpuNs = 0;
        long minor = 0;
        if (std::sscanf(text.c_str(), "%lld %lld %ld", &wallNs, &cpuNs, &minor) != 3) {
            state.SkipWithError("tolv_first_load said nothing");
            return;
        }
        state.SetIterationTime(static_cast<double>(wallNs) / 1e9);
        cpuMs += static_cast<double>(cpuNs) / 1e6;
        faults += static_cast<double>(minor);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["minor_faults"] = faults / n;
}
BENCHMARK(BM_loadParFileFirstInProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_rebuildParIndex(benchmark::State& state)
{
    load(state.range(0) ? files().shuffled : files().sorted);
    for (auto _ : state) core::rebuildParIndex();
    state.SetItemsProcessed(state.iterations() * core::parCount);
}
BENCHMARK(BM_rebuildParIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_interpolateParGrid(benchmark::State& state)
{
    load(state.range(0) ? files().shuffled : files().sorted);
    core::batchMode = 1;  // a file run: no detail panel
    const auto p = points(1 << 16);
    size_t k = 0;
    int64_t found = 0;
    for (auto _ : state) {
        const auto& [B, L] = p[k++ & (p.size() - 1)];
        const core::ParShift s = core::interpolateParGrid(B, L);
        found += s.dB != core::noGridValue;
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_interpolateParGrid)->Arg(0)->Arg(1);

// The same points with the corners found by scanning the records from the first.
void BM_interpolateParGridLinearScan(benchmark::State& state)
{
    load(state.range(0) ? files().shuffled : files().sorted);
    core::batchMode = 1;
    const auto p = points(1 << 16);
    size_t k = 0;
    for (auto _ : state) {
        const auto& [B, L] = p[k++ & (p.size() - 1)];
        benchmark::DoNotOptimize(testing_support::interpolateParGridLinearScan(B, L));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_interpolateParGridLinearScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LatLon2MeshCode(benchmark::State& state)
{
    const auto p = points(1 << 12);
    size_t k = 0;
    for (auto _ : state) {
        const auto& [B, L] = p[k++ & (p.size() - 1)];
        benchmark::DoNotOptimize(core::LatLon2MeshCode(B, L));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatLon2MeshCode);

}  // namespace
