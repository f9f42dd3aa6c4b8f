// A file run as the window shows it, beside the engine alone: the datum change of 1,000,000 plane points
// (zone IX, inside the synthetic grid) through three views of the run's progress (the argument):
//   0  the engine alone: a view that only records (what the other engine benchmarks use);
//   1  a window served at every progress point of the run (every 100th line): each yield to the event
//      loop costs what the main window's repaint of its bar and labels costs, 1 ms of CPU (the window
//      took 9-14 s for a million lines against 1.9 s for the engine: about 1 ms for each of the 10,000
//      yields; offscreen Qt draws the bar and three labels in about 0.06 ms);
//   2  the same window behind batch::PacedRunView with the program's interval, as the program runs it.
// The time is wall-clock (UseRealTime): the ratio of 2 to 0 is the window's cost, to be at most 1.3. The
// counters yields and shownValues count the window's repaints and the bar values it was given; longestGap_ms
// is the longest time between two yields (a stop is seen at the next one).
#include "batch/datum_xy2xy.h"
#include "batch/paced_view.h"
#include "bench_files.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using bench_files::scratchPath;

constexpr int64_t windowRunPoints = 1000000;
constexpr double yieldCostSeconds = 0.001;
constexpr double programInterval = 0.04;  // QtPlatform::progressYieldInterval

double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The main window's side: setting the bar and labels is cheap, the yield repaints them.
class DrawingView : public batch::BatchRunView {
public:
    int64_t yields = 0, shownValues = 0;
    double longestGap = 0;

    void setProgressMaximum(int64_t) override { last_ = clock_.seconds(); }
    void setProgressValue(int64_t) override { ++shownValues; }
    void setProgressCaptions(const std::string&, const std::string&, const std::string&) override {}
    void showStopButton(bool) override {}
    void restoreDefaultPointer() override {}
    void pumpEvents() override
    {
        ++yields;
        const double now = clock_.seconds();
        longestGap = std::max(longestGap, now - last_);
        const double until = threadCpuSeconds() + yieldCostSeconds;
        while (threadCpuSeconds() < until) {
        }
        last_ = clock_.seconds();
    }

private:
    batch::SteadyRunClock clock_;
    double last_ = 0;
};

struct WindowRunFile {
    std::string path = scratchPath("window_run_points.txt");
    WindowRunFile()
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        for (int64_t i = 0; i < windowRunPoints; ++i)
            std::fprintf(f, "%.3f %.3f P%lld\r\n", -100000 + 100.0 * static_cast<double>(i / 1000) + 0.123,
                         -150000 + 140.0 * static_cast<double>(i % 1000) + 0.456, static_cast<long long>(i));
        std::fclose(f);
    }
    ~WindowRunFile() { std::remove(path.c_str()); }
};

void BM_windowRun(benchmark::State& state)
{
    static WindowRunFile file;
    if (!bench_files::loadSyntheticGrid(state)) return;
    core::zoneOriginLat = 360000.;
    core::zoneOriginLon = 1395000.;
    batch::RunContext context;
    context.options.conversionKind = core::ConversionKind::DatumChange;
    context.options.datumMethod = core::DatumMethod::RegionalThen3Par;
    context.settings.zoneNo = 9;
    context.settings.inXyDecimals = core::Places3;
    context.settings.outXyDecimals = core::Places3;
    context.inputPath = file.path;
    const std::string output = scratchPath("window_run_temp");
    batch::SteadyRunClock clock;
    testing_support::RecordingView alone;
    DrawingView window;
    batch::PacedRunView paced(window, clock, programInterval);
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        window = DrawingView();
        alone = {};
        rt::TextFileWriter writer(output, rt::TextFileWriter::Mode::Output);
        context.output = &writer;
        context.clock = &clock;
        context.view = mode == 0 ? static_cast<batch::BatchRunView*>(&alone)
                                 : mode == 1 ? static_cast<batch::BatchRunView*>(&window) : &paced;
        const batch::RunResult r = batch::datumXy2xyFile(context);
        if (r.points != windowRunPoints) state.SkipWithError("points lost");
    }
    std::remove(output.c_str());
    state.SetItemsProcessed(state.iterations() * windowRunPoints);
    state.counters["yields"] = static_cast<double>(window.yields);
    state.counters["shownValues"] = static_cast<double>(window.shownValues);
    state.counters["longestGap_ms"] = window.longestGap * 1000;
}
BENCHMARK(BM_windowRun)->Arg(0)->Arg(1)->Arg(2)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
