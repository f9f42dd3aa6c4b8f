// The services the program takes from its desktop: message boxes, common dialogs, the settings store,
// event pumping, the mouse pointer, the single-instance lock and the program's own folder.
//
// One implementation is installed at start (Qt in the program, a scripted one in the tests); the rest of
// the program reaches it through platform::current(). Further services (printer, font and print-setup
// dialogs, clipboard, opening files and addresses, external programs) are added here as they are needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // Print setup and font (showPrinter, showFont).
    int orientation = 1;       // Orientation: in the preset, out the choice
    std::string fontName;      // in: the face to start at; out: the chosen face
    double fontSize = 0;       // in: the size to start at; out: the chosen size (points)
    double min = 0, max = 0;   // the sizes the font dialog accepts (both 0: any)
};

// ---- Printing: orientation, paper and the printer ----

// The common dialog's orientation codes.
enum Orientation { cdlPortrait = 1, cdlLandscape = 2 };
enum class Paper { A4 };

struct SizeMm {
    double width = 0;
    double height = 0;
};

// The printer the print-setup dialog chose. Positions are millimetres from the top left corner of the
// printable area. Starting, a new page and ending report failure; an aborted document prints nothing more.
class Printer {
public:
    virtual ~Printer() = default;

    virtual void setOrientation(int orientation) = 0;  // cdlPortrait or cdlLandscape
    virtual int orientation() = 0;
    virtual void setPaper(Paper paper) = 0;
    // The file the print-setup dialog chose to print into (a PDF file); empty for a printer.
    virtual std::string fileTarget() = 0;

    // Starts the document; false when the printer cannot start.
    virtual bool begin() = 0;
    virtual void setFont(const std::string& face, double points, bool bold) = 0;
    // Sideways condensing of the font in percent (100: the font's own width).
    virtual void setStretch(int percent) = 0;
    // The text with the top of its line at `top` (the baseline lies one ascent lower).
    virtual void drawText(double x, double top, const std::string& text) = 0;
    // A straight solid line, `widthDots` printer dots wide, nothing filled.
    virtual void drawLine(double x1, double y1, double x2, double y2, int widthDots) = 0;
    virtual bool newPage() = 0;
    // Ends the document; false when it could not be finished.
    virtual bool end() = 0;
    virtual void abort() = 0;

    virtual SizeMm printableSize() = 0;
    // The current font's line height (ascent + descent) and its size, both in mm.
    virtual double fontHeight() = 0;
    virtual double fontSize() = 0;
    // The width of a text in the current font, in mm.
    virtual double textWidth(const std::string& text) = 0;
};

// ---- External programs ----

// A program started by startProcess; 0 is never a started one.
using ProcessId = int64_t;

// How a started program ended.
struct ProcessEnd {
    bool started = false;     // false: it could not be started (missing, not executable)
    bool crashed = false;     // it ended by a signal: a crash, or killProcess
    int exitCode = 0;         // the exit code of a normal end
    std::string errorOutput;  // what it wrote to its error output (for a failed start: why it failed)
};

struct ProgramInfo {
    std::string folder;    // the program's own data folder
    std::string exeName;   // executable file name without extension
    std::string exeFolder; // the folder of the running executable, where helper programs of our own lie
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
    // The least time in seconds between two yields of a file run's progress display (batch::PacedRunView):
    // a desktop that repaints on every yield asks for a pause between them; 0 yields at every progress
    // point of the run.
    virtual double progressYieldInterval() = 0;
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

    // ---- Printing ----
    // Whether the print system is there but does not answer in time: the print-setup dialog, which asks
    // it with no bound, must not open then. No print system at all is not silent. Nothing of the
    // printer asks the print system before this question.
    virtual bool printSystemSilent() = 0;
    // The print-setup dialog on the printer (printer, paper, orientation): false when cancelled.
    virtual bool runPrinterDialog(CommonDialog& dialog) = 0;
    // The font dialog: fixed-pitch faces with Japanese glyphs, sizes from min to max; false when cancelled.
    virtual bool runFontDialog(CommonDialog& dialog) = 0;
    virtual Printer& printer() = 0;

    // ---- External programs ----
    // Starts `program` with exactly these arguments (never through a shell) in `workingFolder`; the
    // program's own current folder does not change. A start that fails shows in its end.
    virtual ProcessId startProcess(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workingFolder) = 0;
    // Waits at most waitMs for the program to end. True once it has ended: `end` tells how, and the id
    // is forgotten.
    virtual bool processEnded(ProcessId id, int waitMs, ProcessEnd& end) = 0;
    // Ends the program at once; its end then reads as crashed.
    virtual void killProcess(ProcessId id) = 0;
};

Platform& current();
// Installs the implementation; the caller keeps ownership. Returns the one it replaces.
Platform* install(Platform* platform);

// Convenience calls on the installed platform.
MsgResult msgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const std::string& title = std::string());
// The common dialog's ShowOpen / ShowSave, the one way every window shows them: false when the user made no
// choice (a cancel), which ends the action silently; never an error.
bool showOpen(CommonDialog& dialog);
bool showSave(CommonDialog& dialog);
// ShowPrinter / ShowFont, likewise: false when cancelled.
bool showPrinter(CommonDialog& dialog);
bool showFont(CommonDialog& dialog);
Printer& printer();
bool printSystemSilent();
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

// External programs on the installed platform.
ProcessId startProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder);
// Waits until the program has ended, pumping events meanwhile so that the windows repaint (whatever
// could start a second run must be disabled first). A killProcess from an event handler ends the wait.
ProcessEnd waitProcess(ProcessId id);
void killProcess(ProcessId id);

}  // namespace platform
