// A main window for the grid code's tests: keeps what the loader and the lookup show (progress, size
// caption, label, conversion-kind options, stop button, detail panel) and counts the calls.
#pragma once

#include "core/grid_view.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class RecordingGridView : public core::GridView {
public:
    RecordingGridView() { previous_ = core::setGridView(this); }
    ~RecordingGridView() override { core::setGridView(previous_); }

    int progressMax = -1;
    int progressValue = -1;
    std::vector<int> progressValues;
    std::string sizeCaption = "詳細";
    int pointListCleared = 0;
    int breakHidden = 0;
    std::string parFileCaption = "(initial caption)";
    std::string parFileToolTip = "(initial tip)";
    int selectedWorkOption = -1;                    // last selected optWork index
    std::vector<int> selections;                    // every selection, in order
    std::optional<bool> crustalEnabled;             // optWork(1) enabled, as last set
    std::vector<core::BilinearDetail> details;      // every detail panel shown

    void setProgressMax(int max) override { progressMax = max; }
    void setProgressValue(int value) override
    {
        progressValue = value;
        progressValues.push_back(value);
    }
    void setFileSizeCaption(const std::string& caption) override { sizeCaption = caption; }
    void clearPointList() override { ++pointListCleared; }
    void hideBreakButton() override { ++breakHidden; }
    void setParFileCaption(const std::string& caption) override { parFileCaption = caption; }
    void setParFileToolTip(const std::string& toolTip) override { parFileToolTip = toolTip; }
    void selectWorkOption(int index) override
    {
        selectedWorkOption = index;
        selections.push_back(index);
    }
    void setWorkOptionEnabled(int index, bool enabled) override
    {
        if (index == core::optWorkCrustalCorrection) crustalEnabled = enabled;
    }
    void showBilinearDetail(const core::BilinearDetail& detail) override { details.push_back(detail); }

private:
    core::GridView* previous_;
};

}  // namespace testing_support
