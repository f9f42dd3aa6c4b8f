// A platform that answers every box with OK, cancels every dialog and keeps no settings: for the
// benchmarks and fuzz targets, which must run without a script (and without GoogleTest).
#pragma once

#include "platform/platform.h"
#include "support/recording_printer.h"

namespace testing_support {

// Every member answers at once without a screen, files, settings or other processes, so the code
// under test never waits for a user.
class QuietPlatform : public platform::Platform {
public:
    platform::MsgResult messageBox(const std::string&, platform::MsgButtons, platform::MsgIcon,
                                   const std::string&) override
    {
        // OK for any box, so code that asks before going on takes the OK branch.
        return platform::MsgResult::Ok;
    }
    // False reads as the user cancelling the dialog.
    bool runOpenDialog(platform::CommonDialog&) override { return false; }
    bool runSaveDialog(platform::CommonDialog&) override { return false; }
    std::string getSetting(const std::string&, const std::string&, const std::string&,
                           const std::string& d) override
    {
        // Returns the caller's default, so every read sees the default and saveSetting's values
        // never come back.
        return d;
    }
    void saveSetting(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void pumpEvents() override {}
    double progressYieldInterval() override { return 0; }
    void setBusyCursor(bool) override {}
    // This process is always the single instance.
    bool acquireSingleInstance() override { return true; }
    platform::ProgramInfo programInfo() override { return {}; }

    // the desktop: nothing opens, the clipboard stays empty
    bool openFile(const std::string&) override { return false; }
    bool openUrl(const std::string&) override { return false; }
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    void clearClipboard() override {}

    bool printSystemSilent() override { return false; }
    bool runPrinterDialog(platform::CommonDialog&) override { return false; }
    bool runFontDialog(platform::CommonDialog&) override { return false; }
    // The same member printer is returned on every call.
    platform::Printer& printer() override { return printer_; }
    platform::ProcessId startProcess(const std::string&, const std::vector<std::string>&,
                                     const std::string&) override
    {
        // Any start gets process 1, and processEnded reports every process as ended at once with
        // an empty end state.
        return 1;
    }
    bool processEnded(platform::ProcessId, int, platform::ProcessEnd& end) override
    {
        end = {};
        return true;
    }
    void killProcess(platform::ProcessId) override {}

private:
    RecordingPrinter printer_;
};

}  // namespace testing_support
