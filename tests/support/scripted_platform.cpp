/*
 * Plays out a test's script for the platform and records what the program asks of it. Each message
 * box, file dialog, print-setup dialog, font dialog and program start takes the front entry of its
 * own queue, and answerNext, chooseNextFile, choosePrinterNext, chooseFontNext and scriptProgram
 * fill those queues beforehand. Settings live in one map under "app/section/key" keys, shared by
 * getSetting, saveSetting and setting. The constructor installs this object as the platform and
 * the destructor reinstalls the one it replaced, so instances must end in the reverse order of
 * their creation. With printingPlatform or processPlatform set, printing or program starts go on
 * to that platform.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::MsgButtons;
using platform::MsgResult;

ScriptedPlatform::ScriptedPlatform()
{
    info.folder = "/tmp";
    info.exeName = "tolvtool";
    info.major = 4;
    info.minor = 7;
    info.revision = 0;
    // The platform that was installed before is kept so that the destructor can put it back.
    previous_ = platform::install(this);
}

ScriptedPlatform::~ScriptedPlatform() { platform::install(previous_); }

void ScriptedPlatform::answerNext(MsgResult answer) { answers_.push_back(answer); }

void ScriptedPlatform::chooseNextFile(std::optional<std::string> path,
                                      std::function<void(const platform::CommonDialog&)> check)
{
    files_.push_back({std::move(path), std::move(check)});
}

std::string ScriptedPlatform::setting(const std::string& key, const std::string& section,
                                      const std::string& app) const
{
    auto it = settings.find(app + "/" + section + "/" + key);
    return it == settings.end() ? std::string() : it->second;
}

MsgResult ScriptedPlatform::messageBox(const std::string& text, MsgButtons buttons, platform::MsgIcon icon,
                                       const std::string& title)
{
    if (onBox) onBox();
    boxes.push_back({text, buttons, icon, title, busy});
    // Answers are used first in, first out, whatever the box's buttons are.
    if (!answers_.empty()) {
        MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    // Without a scripted answer, an Ok or OkCancel box answers Ok when unscripted boxes are
    // allowed; otherwise it answers Ok for Ok and Cancel for OkCancel, so the program takes the
    // cautious path while the test fails. A question answers Yes when allowed, else No.
    if (!allowUnscripted_) ADD_FAILURE() << "unexpected message box: [" << title << "] " << text;
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return allowUnscripted_ ? MsgResult::Ok : (buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel);
    default: return allowUnscripted_ ? MsgResult::Yes : MsgResult::No;
    }
}

bool ScriptedPlatform::runDialog(platform::CommonDialog& dialog)
{
    // The dialog is recorded before any answer writes fileName, so dialogs holds it as the program
    // set it up, including an unexpected one.
    dialogs.push_back(dialog);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << dialog.dialogTitle;
        return false;
    }
    FileAnswer a = std::move(files_.front());
    files_.pop_front();
    // The check runs before fileName is filled in, so it sees the dialog's own set-up.
    if (a.check) a.check(dialog);
    // A nullopt path is a cancel: the result is false and fileName is left as it was.
    if (!a.path) return false;
    dialog.fileName = *a.path;
    return true;
}

bool ScriptedPlatform::runOpenDialog(platform::CommonDialog& dialog) { return runDialog(dialog); }
bool ScriptedPlatform::runSaveDialog(platform::CommonDialog& dialog) { return runDialog(dialog); }

std::string ScriptedPlatform::getSetting(const std::string& app, const std::string& section, const std::string& key,
                                         const std::string& defaultValue)
{
    // This uses the same key form as setting(); a missing key gives the caller's default.
    auto it = settings.find(app + "/" + section + "/" + key);
    return it == settings.end() ? defaultValue : it->second;
}

void ScriptedPlatform::saveSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value)
{
    settings[app + "/" + section + "/" + key] = value;
    // Every write is also appended to settingWrites, so writing the same value twice shows up
    // twice.
    settingWrites.emplace_back(app + "/" + section + "/" + key, value);
}

void ScriptedPlatform::pumpEvents()
{
    // The count goes up before onPump runs, so a handler that reads pumpCount sees this pump
    // included.
    ++pumpCount;
    if (onPump) onPump();
}

// ---- the desktop

bool ScriptedPlatform::openFile(const std::string& path)
{
    // The path is recorded even when openSucceeds is false.
    openedFiles.push_back(path);
    if (onOpenFile) onOpenFile(path);
    return openSucceeds;
}

bool ScriptedPlatform::openUrl(const std::string& url)
{
    openedUrls.push_back(url);
    return openSucceeds;
}

void ScriptedPlatform::setClipboardText(const std::string& text)
{
    clipboardCalls.push_back("set:" + text);
    clipboard = text;
}

std::string ScriptedPlatform::clipboardText()
{
    clipboardCalls.push_back("get");
    return clipboard;
}

void ScriptedPlatform::clearClipboard()
{
    clipboardCalls.push_back("clear");
    clipboard.clear();
}

void ScriptedPlatform::choosePrinterNext(std::optional<int> orientation,
                                         std::function<void(const platform::CommonDialog&)> check)
{
    printers_.push_back({orientation, std::move(check)});
}

void ScriptedPlatform::chooseFontNext(std::optional<std::pair<std::string, double>> font,
                                      std::function<void(const platform::CommonDialog&)> check)
{
    fonts_.push_back({std::move(font), std::move(check)});
}

platform::Printer& ScriptedPlatform::printer()
{
    // Without a printing platform, every print goes to the recording printer.
    return printingPlatform ? printingPlatform->printer() : recordingPrinter;
}

bool ScriptedPlatform::printSystemSilent() { return printingPlatform && printingPlatform->printSystemSilent(); }

bool ScriptedPlatform::runPrinterDialog(platform::CommonDialog& dialog)
{
    printerDialogs.push_back(dialog);
    // The dialog is recorded in printerDialogs even when it is passed on to the printing platform.
    if (printingPlatform) return printingPlatform->runPrinterDialog(dialog);
    // The printer takes the dialog's starting orientation first. A cancelled or unexpected dialog
    // leaves that orientation in place; a confirmed one replaces it.
    recordingPrinter.setOrientation(dialog.orientation);
    if (printers_.empty()) {
        ADD_FAILURE() << "unexpected print-setup dialog";
        return false;
    }
    PrinterAnswer a = std::move(printers_.front());
    printers_.pop_front();
    if (a.check) a.check(dialog);
    if (!a.orientation) return false;
    dialog.orientation = *a.orientation;
    recordingPrinter.setOrientation(*a.orientation);
    return true;
}

bool ScriptedPlatform::runFontDialog(platform::CommonDialog& dialog)
{
    fontDialogs.push_back(dialog);
    if (fonts_.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return false;
    }
    FontAnswer a = std::move(fonts_.front());
    fonts_.pop_front();
    if (a.check) a.check(dialog);
    if (!a.font) return false;
    dialog.fontName = a.font->first;
    dialog.fontSize = a.font->second;
    return true;
}

// ---- external programs

void ScriptedPlatform::scriptProgram(ScriptedProgram program) { programs_.push_back(std::move(program)); }

platform::ProcessId ScriptedPlatform::startProcess(const std::string& program,
                                                   const std::vector<std::string>& arguments,
                                                   const std::string& workingFolder)
{
    // The start is recorded even when processPlatform runs it; the id then comes from that
    // platform.
    startedProcesses.push_back({program, arguments, workingFolder});
    if (processPlatform) return processPlatform->startProcess(program, arguments, workingFolder);
    // Ids start at 1, only go up, and key the entries in playing_.
    const platform::ProcessId id = nextProcessId_++;
    PlayedProgram played;
    if (programs_.empty()) {
        ADD_FAILURE() << "unexpected program start: " << program;
        // An unexpected start plays as a program that fails to start, so processEnded later
        // reports an error output and no start.
        played.script.failsToStart = true;
    } else {
        played.script = std::move(programs_.front());
        programs_.pop_front();
    }
    // The run callback gets the start just recorded, and only a program that starts runs it.
    if (!played.script.failsToStart && played.script.run) played.script.run(startedProcesses.back());
    playing_.emplace(id, std::move(played));
    return id;
}

bool ScriptedPlatform::processEnded(platform::ProcessId id, int waitMs, platform::ProcessEnd& end)
{
    if (processPlatform) return processPlatform->processEnded(id, waitMs, end);
    auto it = playing_.find(id);
    // end is reset on every call, so fields from an earlier call never carry over.
    end = platform::ProcessEnd{};
    // An unknown id, or one whose end was already reported and erased, counts as ended with an
    // empty ProcessEnd.
    if (it == playing_.end()) return true;
    const PlayedProgram& p = it->second;
    // waitMs is not used. A runsUntilKilled program reports no end until killProcess marks it
    // killed.
    if (p.script.runsUntilKilled && !p.killed) return false;
    if (p.script.failsToStart) {
        end.errorOutput = "No such file or directory";
    } else {
        end.started = true;
        end.crashed = p.killed || p.script.crashes;
        // A crashed or killed program reports exit code 0 whatever its script says; for example, a
        // program scripted with exit code 3 and then killed ends with crashed true and exit code
        // 0.
        end.exitCode = end.crashed ? 0 : p.script.exitCode;
        end.errorOutput = p.script.errorOutput;
    }
    playing_.erase(it);
    return true;
}

void ScriptedPlatform::killProcess(platform::ProcessId id)
{
    killedProcesses.push_back(id);
    if (processPlatform) {
        processPlatform->killProcess(id);
        return;
    }
    auto it = playing_.find(id);
    // Killing an unknown or already ended id is only recorded.
    if (it != playing_.end()) it->second.killed = true;
}

}  // namespace testing_support
