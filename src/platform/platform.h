// The services the program takes from its desktop: message boxes, common dialogs, the settings store,
// event pumping, the mouse pointer, the single-instance lock and the program's own folder.
//
// One implementation is installed at start (Qt in the program, a scripted one in the tests); the rest of
// the program reaches it through platform::current(). Further services (printer, font and print-setup
// dialogs, clipboard, opening files and addresses, external processes) are added here as they are needed.
#pragma once

#include <string>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

// The properties of the common file dialog, as its users set them before showing it.
struct CommonDialog {
    std::string fileName;      // in: proposed name; out: the chosen path
    std::string fileTitle;     // out: the chosen name without folder
    std::string filter;        // "テキスト (*.txt)|*.txt|すべて (*.*)|*.*"
    int filterIndex = 1;       // 1-based, in and out
    std::string dialogTitle;
    std::string initDir;
    std::string defaultExt;    // without "."
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool cancelError = false;  // cancelling raises the cancel error
};

struct ProgramInfo {
    std::string folder;    // the program's own data folder
    std::string exeName;   // executable file name without extension
    int major = 0, minor = 0, revision = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;

    // Show the dialog; false when the user cancelled.
    virtual bool runOpenDialog(CommonDialog& dialog) = 0;
    virtual bool runSaveDialog(CommonDialog& dialog) = 0;

    virtual std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value) = 0;

    virtual void pumpEvents() = 0;
    virtual void setBusyCursor(bool busy) = 0;

    // Takes the lock that keeps a second copy from running; false when another copy holds it.
    virtual bool acquireSingleInstance() = 0;

    virtual ProgramInfo programInfo() = 0;

    // ---- the desktop: opening files and addresses, the clipboard
    // Opens a file with the desktop's application for its type (no shell); false when that fails.
    virtual bool openFile(const std::string& path) = 0;
    // Opens an address in the browser. The caller builds it from escaped parts; false when it is no
    // valid URL or the opening fails.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
    virtual void clearClipboard() = 0;
};

Platform& current();
// Installs the implementation; the caller keeps ownership. Returns the one it replaces.
Platform* install(Platform* platform);

// Convenience calls on the installed platform.
MsgResult msgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const std::string& title = std::string());
// The common dialog's ShowOpen / ShowSave: false on cancel, or the cancel error when cancelError is set.
bool showOpen(CommonDialog& dialog);
bool showSave(CommonDialog& dialog);
void pumpEvents();
std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue = std::string());
void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// The desktop's services on the installed platform.
bool openFile(const std::string& path);
bool openUrl(const std::string& url);
void setClipboardText(const std::string& text);
std::string clipboardText();
void clearClipboard();

}  // namespace platform
