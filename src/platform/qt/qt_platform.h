// The platform services on Qt: QMessageBox, QFileDialog, QSettings (INI, user scope), processEvents,
// the override cursor and a QLockFile in the user's runtime folder against a second copy.
#pragma once

#include "platform/platform.h"

#include <QString>
#include <memory>

class QLockFile;
class QWidget;

namespace platform::qt {

class QtPrinter;
class QtProcesses;

class QtPlatform : public Platform {
public:
    // `settingsFolder` empty: the user's configuration folder.
    explicit QtPlatform(QString settingsFolder = QString());
    ~QtPlatform() override;

    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    bool runOpenDialog(CommonDialog& dialog) override;
    bool runSaveDialog(CommonDialog& dialog) override;
    std::string getSetting(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void saveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void pumpEvents() override;
    double progressYieldInterval() override;
    void setBusyCursor(bool busy) override;
    bool acquireSingleInstance() override;
    ProgramInfo programInfo() override;

    // the desktop: QDesktopServices and the application's clipboard
    bool openFile(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void clearClipboard() override;

    // ---- printing ----
    bool printSystemSilent() override;
    bool runPrinterDialog(CommonDialog& dialog) override;
    bool runFontDialog(CommonDialog& dialog) override;
    Printer& printer() override;
    // Test hook: the print-setup dialog is not shown and every print goes to this PDF file (empty: the
    // dialog again).
    void printToPdf(const QString& path) { pdfPath_ = path; }

    // ---- external programs: QProcess (qt_processes.cpp)
    ProcessId startProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingFolder) override;
    bool processEnded(ProcessId id, int waitMs, ProcessEnd& end) override;
    void killProcess(ProcessId id) override;

private:
    QString settingsPath(const std::string& app) const;
    QString settingsFolder_;
    std::unique_ptr<QLockFile> lock_;
    bool busy_ = false;
    std::unique_ptr<QtPrinter> printer_;
    QString pdfPath_;
    std::unique_ptr<QtProcesses> processes_;
};

// Qt's filter text "a (*.x);;b (*.y)" from the common dialog's "a (*.x)|*.x|b (*.y)|*.y".
QString qtFilter(const std::string& filter);
QString toQ(const std::string& s);
std::string fromQ(const QString& s);

}  // namespace platform::qt
