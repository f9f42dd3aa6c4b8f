// What a file run is given and what it gives back: the contract between the callers of a file engine
// (the main window's batch button, the tools, the parameter analysis) and the engines, which all run in
// one frame (batch/file_engine.h).
//
// A run never reads a control. The caller fills a RunContext when the run starts: the options as a value,
// a snapshot of the settings it prints or uses, the input path, the output it has opened (the work file
// "temp" or "temp2"), the view that shows progress and the clock. The engine opens its own input and
// closes both files on every path; run-time errors (rt::RuntimeError) propagate to the caller.
#pragma once

#include "core/batch_options.h"
#include "runtime/textfile.h"

#include <cstdint>
#include <string>

namespace batch {

// The window's side of a run: the progress bar, the three progress labels, the stop button, the mouse
// pointer and the yield to the event loop. The main window implements it; tests record it.
class BatchRunView {
public:
    virtual ~BatchRunView() = default;
    virtual void setProgressMaximum(int64_t maximum) = 0;  // ProgressBar1
    virtual void setProgressValue(int64_t value) = 0;
    // Label17(0) "経過時間 h:mm:ss", Label17(1) "残り時間 h:mm:ss", Label17(2) "n／T".
    virtual void setProgressCaptions(const std::string& elapsed, const std::string& remaining,
                                     const std::string& count) = 0;
    virtual void showStopButton(bool visible) = 0;  // cmdBreak2
    virtual void restoreDefaultPointer() = 0;       // after a stop
    virtual void pumpEvents() = 0;                  // the stop button is handled in here
};

// Seconds on a steady clock: the program's runs use std::chrono::steady_clock, tests a fake.
class RunClock {
public:
    virtual ~RunClock() = default;
    virtual double seconds() = 0;
};

// The program's clock of a run.
class SteadyRunClock : public RunClock {
public:
    double seconds() override;
};

// The settings a run prints or uses, taken when it starts.
struct RunSettings {
    int16_t zoneNo = 9;
    int16_t inXyDecimals = 1;
    int16_t outXyDecimals = 1;
    int16_t inBlFormat = 0;
    int16_t outBlFormat = 0;
    std::string parPath;
    std::string parVersion;
    // programVersion: the major, minor and revision numbers the headers print.
    int versionMajor = 0, versionMinor = 0, versionRevision = 0;

    // The core's shared settings and the platform's version numbers as they stand now.
    static RunSettings current();
};

struct RunContext {
    core::BatchOptions options;
    RunSettings settings;
    std::string inputPath;
    // Where the input comes from: a user's file, judged as any file from outside, or a work file the
    // program wrote itself, read as the CP932 it wrote.
    rt::FileOrigin inputOrigin = rt::FileOrigin::Outside;
    rt::TextFileWriter* output = nullptr;  // open for output; the run closes it
    BatchRunView* view = nullptr;
    RunClock* clock = nullptr;
    // The line count when the caller has made it already (the driver counts before its confirmation);
    // negative: the run counts.
    int64_t knownLineCount = -1;
};

enum class RunEnd { Finished, Stopped };

struct RunResult {
    RunEnd end = RunEnd::Finished;
    int64_t lines = 0;           // lines read, skipped ones included
    int64_t points = 0;          // points written, failed ones included
    int64_t failedPoints = 0;    // points that could not be converted
    int64_t pointsLeftOut = 0;   // failed points left out of SIMA or APA output
    // SIMA input written as SIMA with renamed points: the parcel records (D00, B01, D99, F00) left out,
    // since their point names no longer name the written points
    int64_t parcelRecordsLeftOut = 0;
};

// A file engine: runs one file through the frame and returns how it ended.
using FileEngine = RunResult (*)(const RunContext& context);

}  // namespace batch
