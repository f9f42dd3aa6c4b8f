#include "batch/paced_view.h"

namespace batch {

void PacedRunView::setProgressMaximum(int64_t maximum)
{
    flush();
    shown_.setProgressMaximum(maximum);
    lastYield_ = clock_.seconds();
}

void PacedRunView::setProgressValue(int64_t value)
{
    value_ = value;
    valuePending_ = true;
}

void PacedRunView::setProgressCaptions(const std::string& elapsed, const std::string& remaining,
                                       const std::string& count)
{
    // assigning into the kept texts reuses their buffers
    elapsed_ = elapsed;
    remaining_ = remaining;
    count_ = count;
    captionsPending_ = true;
}

void PacedRunView::showStopButton(bool visible)
{
    flush();
    shown_.showStopButton(visible);
}

void PacedRunView::restoreDefaultPointer()
{
    flush();
    shown_.restoreDefaultPointer();
}

void PacedRunView::pumpEvents()
{
    if (clock_.seconds() - lastYield_ < interval_) return;
    flush();
    shown_.pumpEvents();
    // the run gets a whole interval of its own after the window's turn, however long that took
    lastYield_ = clock_.seconds();
}

void PacedRunView::flush()
{
    // the captions before the bar, as the frame sets them
    if (captionsPending_) shown_.setProgressCaptions(elapsed_, remaining_, count_);
    if (valuePending_) shown_.setProgressValue(value_);
    captionsPending_ = valuePending_ = false;
}

}  // namespace batch
