// A platform for tests: records every message box and answers it from a script, answers the file
// dialogs from a script, and keeps the settings store in memory. A box or dialog that the script does
// not expect fails the running test.
#pragma once

#include "platform/platform.h"
#include "support/recording_printer.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedBox {
    std::string text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    std::string title;
    bool busyWhenShown = false;  // the hourglass was up when the box came
};

class ScriptedPlatform : public platform::Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // The answer to the next message box. A box with no scripted answer fails the test (and answers OK,
    // or No for a question).
    void answerNext(platform::MsgResult answer);
    // Lets every unscripted box through with OK/Yes instead of failing (for set-ups not under test).
    void allowUnscriptedBoxes(bool allow) { allowUnscripted_ = allow; }
    // The next file dialog chooses this path (empty: cancel). `check` may inspect the dialog's properties.
    void chooseNextFile(std::optional<std::string> path,
                        std::function<void(const platform::CommonDialog&)> check = {});

    std::vector<RecordedBox> boxes;           // every box shown, in order
    std::vector<platform::CommonDialog> dialogs;  // every dialog shown, as it was set up
    std::map<std::string, std::string> settings;  // "app/section/key" -> value
    int pumpCount = 0;
    // What progressYieldInterval answers: 0, every progress point of a run yields (and runs onPump).
    double yieldInterval = 0;
    bool busy = false;
    bool instanceLockFree = true;
    platform::ProgramInfo info;

    // Whether all scripted answers and files were used.
    bool scriptDone() const
    {
        return answers_.empty() && files_.empty() && printers_.empty() && fonts_.empty() && programs_.empty();
    }
    std::string setting(const std::string& key, const std::string& section = "Startup",
                        const std::string& app = "Tolv TOOL 4") const;

    platform::MsgResult messageBox(const std::string& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                   const std::string& title) override;
    bool runOpenDialog(platform::CommonDialog& dialog) override;
    bool runSaveDialog(platform::CommonDialog& dialog) override;
    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void pumpEvents() override;
    double progressYieldInterval() override { return yieldInterval; }
    void setBusyCursor(bool b) override
    {
        busy = b;
        if (onBusyCursor) onBusyCursor(b);
    }
    bool acquireSingleInstance() override { return instanceLockFree; }
    platform::ProgramInfo programInfo() override { return info; }

    // Called on every pumpEvents (a test can click a stop button in the middle of a loop).
    std::function<void()> onPump;
    // Called when the hourglass is turned on or off, after `busy` has changed (a test can fail a run as it
    // begins).
    std::function<void(bool)> onBusyCursor;
    // Called as a message box is asked for, before it is recorded (a test can make the box itself fail).
    std::function<void()> onBox;

    // ---- printing ----
    // The next print-setup dialog is confirmed with this orientation, or cancelled (nullopt). `check` may
    // inspect the dialog's properties.
    void choosePrinterNext(std::optional<int> orientation,
                           std::function<void(const platform::CommonDialog&)> check = {});
    // The next font dialog chooses this face and size, or is cancelled (nullopt).
    void chooseFontNext(std::optional<std::pair<std::string, double>> font,
                        std::function<void(const platform::CommonDialog&)> check = {});
    // The print system answers, unless the printing platform's does not.
    bool printSystemSilent() override;
    bool runPrinterDialog(platform::CommonDialog& dialog) override;
    bool runFontDialog(platform::CommonDialog& dialog) override;
    platform::Printer& printer() override;
    RecordingPrinter recordingPrinter;
    // When set, the print-setup dialog, the print system and the printer are this platform's (a real
    // print to PDF or to a print system).
    platform::Platform* printingPlatform = nullptr;
    std::vector<platform::CommonDialog> printerDialogs;  // as they were set up
    std::vector<platform::CommonDialog> fontDialogs;
    // Every settings write, in order: {"app/section/key", value}.
    std::vector<std::pair<std::string, std::string>> settingWrites;

private:
    bool runDialog(platform::CommonDialog& dialog);
    struct FileAnswer {
        std::optional<std::string> path;
        std::function<void(const platform::CommonDialog&)> check;
    };
    std::deque<platform::MsgResult> answers_;
    std::deque<FileAnswer> files_;
    struct PrinterAnswer {
        std::optional<int> orientation;
        std::function<void(const platform::CommonDialog&)> check;
    };
    struct FontAnswer {
        std::optional<std::pair<std::string, double>> font;
        std::function<void(const platform::CommonDialog&)> check;
    };
    std::deque<PrinterAnswer> printers_;
    std::deque<FontAnswer> fonts_;
    bool allowUnscripted_ = false;
    platform::Platform* previous_;

public:
    // ---- the desktop: every file and address asked to open is recorded; each opening succeeds unless
    // a test says otherwise. The clipboard is a text of its own, its calls recorded ("set:" text,
    // "get", "clear").
    std::vector<std::string> openedFiles;
    std::vector<std::string> openedUrls;
    bool openSucceeds = true;
    std::string clipboard;
    std::vector<std::string> clipboardCalls;
    // Called when a file is opened (a test can look at the pointer or the file at that moment).
    std::function<void(const std::string&)> onOpenFile;

    bool openFile(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void clearClipboard() override;

    // ---- external programs: each start plays the next scripted program and is recorded. A start
    // with no program scripted fails the test and fails to start. With processPlatform set, programs
    // run for real on that platform (and are still recorded).
    struct StartedProcess {
        std::string program;
        std::vector<std::string> arguments;
        std::string folder;
    };
    struct ScriptedProgram {
        // What the program does when it starts (writes its files); it gets the recorded start.
        std::function<void(const StartedProcess&)> run;
        int exitCode = 0;
        std::string errorOutput;
        bool failsToStart = false;
        bool crashes = false;
        bool runsUntilKilled = false;  // its end comes only after killProcess
    };
    void scriptProgram(ScriptedProgram program);
    std::vector<StartedProcess> startedProcesses;
    std::vector<platform::ProcessId> killedProcesses;
    platform::Platform* processPlatform = nullptr;

    platform::ProcessId startProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingFolder) override;
    bool processEnded(platform::ProcessId id, int waitMs, platform::ProcessEnd& end) override;
    void killProcess(platform::ProcessId id) override;

private:
    struct PlayedProgram {
        ScriptedProgram script;
        bool killed = false;
    };
    std::deque<ScriptedProgram> programs_;
    std::map<platform::ProcessId, PlayedProgram> playing_;
    platform::ProcessId nextProcessId_ = 1;
};

}  // namespace testing_support
