/*
 * Forwards each program-wide service call to the one Platform installed through a file-local
 * pointer. Every function here goes through current(), so none may run before install. showOpen
 * and showSave also fill the dialog's fileTitle after a choice. waitProcess turns the platform's
 * bounded wait into an unbounded one that keeps events flowing.
 */
#include "platform/platform.h"

#include <utility>

#include <cstdlib>
#include <cstdio>

namespace platform {

namespace {
// Not owned: install only stores the pointer, and the caller keeps the object alive while it is
// installed.
Platform* installed = nullptr;
}

Platform& current()
{
    // Without a platform there is nothing to report through, so the message goes to stderr and the
    // process aborts rather than hand out a null reference.
    if (!installed) {
        std::fputs("no platform installed\n", stderr);
        std::abort();
    }
    return *installed;
}

// std::exchange hands back the previous pointer, so a test can put back the platform it replaced;
// installing nullptr makes later calls to current() abort.
Platform* install(Platform* platform) { return std::exchange(installed, platform); }

MsgResult msgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title)
{
    return current().messageBox(text, buttons, icon, title);
}

namespace {
bool finish(CommonDialog& dialog, bool chosen)
{
    if (chosen) {
        // Only after a choice: fileTitle becomes the text after the last '/', so "/home/u/a.txt"
        // gives "a.txt", and a name without '/' is taken whole. A cancel leaves fileTitle
        // untouched.
        auto slash = dialog.fileName.find_last_of('/');
        dialog.fileTitle = slash == std::string::npos ? dialog.fileName : dialog.fileName.substr(slash + 1);
    }
    return chosen;
}
}  // namespace

bool showOpen(CommonDialog& dialog) { return finish(dialog, current().runOpenDialog(dialog)); }
bool showSave(CommonDialog& dialog) { return finish(dialog, current().runSaveDialog(dialog)); }

bool showPrinter(CommonDialog& dialog) { return current().runPrinterDialog(dialog); }
bool showFont(CommonDialog& dialog) { return current().runFontDialog(dialog); }
Printer& printer() { return current().printer(); }
bool printSystemSilent() { return current().printSystemSilent(); }

void pumpEvents() { current().pumpEvents(); }

std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    return current().getSetting(app, section, key, defaultValue);
}

void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value)
{
    current().saveSetting(app, section, key, value);
}

bool openFile(const std::string& path) { return current().openFile(path); }
bool openUrl(const std::string& url) { return current().openUrl(url); }
void setClipboardText(const std::string& text) { current().setClipboardText(text); }
std::string clipboardText() { return current().clipboardText(); }
void clearClipboard() { current().clearClipboard(); }

ProcessId startProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder)
{
    return current().startProcess(program, arguments, workingFolder);
}

ProcessEnd waitProcess(ProcessId id)
{
    // a short blocking wait between the pumps keeps the loop from spinning while the program works
    constexpr int pollMs = 20;
    // Each processEnded call blocks at most pollMs and fills `end` only when it reports the end;
    // otherwise events are pumped and the poll repeats.
    ProcessEnd end;
    while (!current().processEnded(id, pollMs, end)) current().pumpEvents();
    return end;
}

void killProcess(ProcessId id) { current().killProcess(id); }

}  // namespace platform
