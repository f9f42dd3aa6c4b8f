// The window's side of a run, served by time instead of by line. The frame reports progress on the lines
// the run's rule names (BatchProgress: every line and every 10th of a small file, every 100th of a large
// one), but a desktop that repaints the bar and three labels and handles its events on each of them
// spends more time drawing than converting: a million-line run took five to seven times as long in the
// window as the engine alone. PacedRunView sits between the frame and the window: it keeps the latest
// bar value and captions the frame set and hands them on, with a yield to the event loop, only when
// `interval` seconds have passed since the last yield (a few tens of times a second). What the window
// shows is always the value of one of the rule's lines; the stop button is served at every yield, so a
// stop is seen within about one interval.
//
// The start of a run (the bar's maximum), the stop button and the pointer are handed on at once, each
// after the values still kept; flush() hands on what is kept (the caller's end of a run that ended by an
// error). With an interval of 0 every yield of the frame reaches the window, as without the pacing.
#pragma once

#include "batch/batch_run.h"

#include <cstdint>
#include <string>

namespace batch {

class PacedRunView : public BatchRunView {
public:
    PacedRunView(BatchRunView& shown, RunClock& clock, double interval)
        : shown_(shown), clock_(clock), interval_(interval)
    {
    }

    void setProgressMaximum(int64_t maximum) override;
    void setProgressValue(int64_t value) override;
    void setProgressCaptions(const std::string& elapsed, const std::string& remaining,
                             const std::string& count) override;
    void showStopButton(bool visible) override;
    void restoreDefaultPointer() override;
    void pumpEvents() override;

    // Hands on the value and captions kept since the last yield.
    void flush();

private:
    BatchRunView& shown_;
    RunClock& clock_;
    double interval_;
    double lastYield_ = 0;
    bool valuePending_ = false;
    bool captionsPending_ = false;
    int64_t value_ = 0;
    std::string elapsed_, remaining_, count_;
};

}  // namespace batch
