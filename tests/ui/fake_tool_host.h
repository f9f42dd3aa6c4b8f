// A main window for tool-window tests: it records what a tool asks of it and answers with what the test
// set. Tests derive from it to watch a call more closely.
#pragma once

#include "support/stub_file_engine.h"
#include "tools/tool_host.h"

#include <string>
#include <vector>

namespace testing_support {

class FakeToolHost : public tools::ToolHost {
public:
    tools::ScreenPoint position{40, 30};
    int shown = 0;
    std::vector<std::string> calls;  // "show", "restore <path>", "hide detail", "kind <n>", "progress 0"
    std::string zone = " 9  360000.  1395000.";
    core::BatchOptions options;
    ConversionChoice choice;
    std::string parCaption;
    RecordingView view;

    tools::ScreenPoint mainWindowPosition() const override { return position; }
    void showMainWindow() override
    {
        ++shown;
        calls.push_back("show");
    }
    void restoreMainParFile(const std::string& path) override { calls.push_back("restore " + path); }
    int forceSaveFormat(int saveFormat) override
    {
        const int before = static_cast<int>(choice.saveFormat);
        choice.saveFormat = static_cast<core::SaveFormat>(saveFormat);
        return before;
    }
    ConversionChoice conversionChoice() const override { return choice; }
    void chooseConversionKind(core::ConversionKind kind) override
    {
        choice = ConversionChoice{};
        choice.kind = kind;
        calls.push_back("kind " + std::to_string(static_cast<int>(kind)));
    }
    void selectConversionChoice(const ConversionChoice& c) override { choice = c; }
    void selectXyDecimals(int, int) override {}
    std::string parFileCaption() const override { return parCaption; }
    void resetMainProgress() override { calls.push_back("progress 0"); }
    batch::BatchRunView& batchRunView() override { return view; }
    core::BatchOptions batchOptions() const override { return options; }
    std::string zoneListText() const override { return zone; }
    void hideDetailPanel() override { calls.push_back("hide detail"); }
};

}  // namespace testing_support
