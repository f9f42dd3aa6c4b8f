/*
 * Implements the platform services with Qt widgets and core classes, converting strings at the
 * boundary as UTF-8 through toQ and fromQ. Message boxes and file dialogs open over the active
 * window, and settings live in one INI file per app name. The busy_ flag set by setBusyCursor is
 * shared with messageBox, which lifts the wait cursor while a box is open. Printing goes to the
 * QtPrinter made on first use and to the print-setup helpers, and pdfPath_ sends every print to a
 * file without a dialog.
 */
#include "platform/qt/qt_platform.h"

#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_processes.h"
#include "platform/version.h"
#include "runtime/paths.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace platform::qt {

// The explicit length converts the whole string, embedded NUL bytes included.
QString toQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string fromQ(const QString& s) { return s.toUtf8().toStdString(); }

QString qtFilter(const std::string& filter)
{
    // The common-dialog filter alternates label and pattern parts; a last label without its
    // pattern part is dropped by the loop's i + 1 bound.
    const QStringList parts = toQ(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, so "*.a;*.b" becomes "*.a *.b".
        patterns.replace(';', ' ');
        // Any bracket text of the label is replaced by the patterns Qt will use: "Text (*.txt)"
        // with "*.txt" stays "Text (*.txt)", and "All" with "*.*" becomes "All (*.*)".
        if (!label.contains('(')) label += " (" + patterns + ")";
        else label = label.left(label.indexOf('(')).trimmed() + " (" + patterns + ")";
        out << label;
    }
    return out.join(";;");
}

QtPlatform::QtPlatform(QString settingsFolder) : settingsFolder_(std::move(settingsFolder)) {}
QtPlatform::~QtPlatform() = default;

MsgResult QtPlatform::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(toQ(text).replace("\r\n", "\n"));  // the program's texts break lines with CR LF
    box.setWindowTitle(toQ(title.empty() ? std::string(kExeName) : title));
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The wait cursor pushed by setBusyCursor is popped while the modal box is open and pushed
    // back afterwards, so the override stack stays at the depth busy_ records.
    const bool wasBusy = busy_;
    if (wasBusy) QApplication::restoreOverrideCursor();
    int r = box.exec();
    if (wasBusy) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Any result other than Ok, Yes or No, such as closing the box, is returned as Cancel.
    switch (r) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

namespace {
// Qt's own file dialog reads a typed name that holds a double quote as a list of quoted names and keeps
// the first of them: "out "q".kml" would choose "q", perhaps an existing file of that name. Every dialog of
// the program chooses one file, so such a name is the file as typed, in the folder shown, with Qt's own
// checks and questions.
class OneFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // The file a typed name with a double quote chose; empty when Qt's reading chose.
    QString typedChoice;

    void accept() override
    {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The name field is found by Qt's internal object name; when it is absent, hidden or holds
        // no double quote, Qt's own reading runs unchanged.
        if (!edit || !edit->isVisible() || !edit->text().contains(u'"')) return QFileDialog::accept();
        const QString typed = edit->text();
        // A leading "~/" is expanded to the home folder, an absolute name is kept, and anything
        // else is taken in the folder the dialog shows.
        QString path = typed.startsWith(QStringLiteral("~/")) ? QDir::homePath() + typed.mid(1)
                       : QDir::isAbsolutePath(typed)         ? typed
                                                             : directory().absoluteFilePath(typed);
        QFileInfo info(path);
        // A typed folder name moves the dialog into that folder and keeps it open with an empty
        // field.
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            edit->clear();
            return;
        }
        if (acceptMode() == AcceptSave) {
            // Only a name with no dot gets the default suffix: a"b with suffix kml becomes
            // a"b.kml, while a"b.txt keeps its own.
            if (!defaultSuffix().isEmpty() && !info.fileName().contains(u'.')) {
                path += u'.' + defaultSuffix();
                info.setFile(path);
            }
            if (info.exists() && !testOption(DontConfirmOverwrite)) {
                const QString question =
                    QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                        .arg(info.fileName());
                // Any answer but Yes returns without accepting, so the user can choose another
                // name.
                if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) != QMessageBox::Yes)
                    return;
            }
        } else if (!info.exists()) {
            const QString missing = QCoreApplication::translate(
                "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.");
            // An open dialog needs an existing file; after the warning the dialog stays open.
            QMessageBox::warning(this, windowTitle(), missing.arg(info.fileName()));
            return;
        }
        typedChoice = path;
        // QDialog::accept skips QFileDialog's own accept, which would read the quotes again;
        // runFileDialog then takes typedChoice instead of selectedFiles.
        QDialog::accept();
    }
};

bool runFileDialog(CommonDialog& d, bool save)
{
    OneFileDialog dlg(QApplication::activeWindow(), toQ(d.dialogTitle));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : (d.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (!save) dlg.setFileMode(QFileDialog::ExistingFile);
    const QString filter = qtFilter(d.filter);
    if (!filter.isEmpty()) {
        QStringList filters = filter.split(";;");
        dlg.setNameFilters(filters);
        // filterIndex is 1-based; a value outside 1 to the count of filters leaves the selection
        // to Qt.
        if (d.filterIndex >= 1 && d.filterIndex <= filters.size()) dlg.selectNameFilter(filters[d.filterIndex - 1]);
    }
    if (!d.defaultExt.empty()) dlg.setDefaultSuffix(toQ(d.defaultExt));
    if (!save || !d.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, !d.overwritePrompt);
    QString start = toQ(d.initDir);
    // An absolute proposed name makes its own folder the start, overriding initDir; its bare name
    // is preselected in either case.
    if (!d.fileName.empty()) {
        QFileInfo fi(toQ(d.fileName));
        if (fi.isAbsolute()) start = fi.absolutePath();
        dlg.selectFile(fi.fileName());
    }
    if (!start.isEmpty()) dlg.setDirectory(start);
    if (dlg.exec() != QDialog::Accepted) return false;
    const QString chosen =
        !dlg.typedChoice.isEmpty() ? dlg.typedChoice : dlg.selectedFiles().value(0);
    if (chosen.isEmpty()) return false;
    // The chosen path is handed back with the platform's native separators; filterIndex is written
    // back only when the selected filter is found in the list.
    d.fileName = fromQ(QDir::toNativeSeparators(chosen));
    const QStringList filters = dlg.nameFilters();
    const int idx = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    if (idx >= 0) d.filterIndex = idx + 1;
    return true;
}
}  // namespace

bool QtPlatform::runOpenDialog(CommonDialog& dialog) { return runFileDialog(dialog, false); }
bool QtPlatform::runSaveDialog(CommonDialog& dialog) { return runFileDialog(dialog, true); }

QString QtPlatform::settingsPath(const std::string& app) const
{
    QString folder = settingsFolder_;
    // An empty folder from the constructor means the user's generic configuration folder; app "x"
    // then reads and writes <folder>/x.ini.
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return toQ(rt::joinPath(fromQ(folder), app + ".ini"));
}

std::string QtPlatform::getSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& defaultValue)
{
    QSettings s(settingsPath(app), QSettings::IniFormat);
    const QString k = toQ(section) + "/" + toQ(key);
    // Only an absent key yields defaultValue; a key stored with an empty value returns the empty
    // string.
    if (!s.contains(k)) return defaultValue;
    return fromQ(s.value(k).toString());
}

void QtPlatform::saveSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value)
{
    QSettings s(settingsPath(app), QSettings::IniFormat);
    s.setValue(toQ(section) + "/" + toQ(key), toQ(value));
}

void QtPlatform::pumpEvents() { QCoreApplication::processEvents(); }

// 25 repaints a second: the bar and the labels move smoothly, the stop button answers at once, and the
// repaints cost a few per cent of a run.
double QtPlatform::progressYieldInterval() { return 0.04; }

void QtPlatform::setBusyCursor(bool busy)
{
    // A call with the state already set does nothing, so at most one wait cursor is pushed and
    // each push is popped once.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool QtPlatform::acquireSingleInstance()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    // lock_ keeps the lock file object, and with it a lock once taken, for as long as this
    // platform exists.
    lock_ = std::make_unique<QLockFile>(toQ(rt::joinPath(fromQ(folder), "tolvtool.lock")));
    lock_->setStaleLockTime(0);  // a lock left by a crashed copy is taken over (the pid is checked)
    // A zero timeout: a lock held by another live copy fails at once instead of waiting.
    return lock_->tryLock(0);
}

ProgramInfo QtPlatform::programInfo()
{
    ProgramInfo info;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The data folder is created here, so callers can write into info.folder at once.
    QDir().mkpath(folder);
    info.folder = fromQ(folder);
    info.exeName = kExeName;
    info.exeFolder = fromQ(QCoreApplication::applicationDirPath());
    info.major = kVersionMajor;
    info.minor = kVersionMinor;
    info.revision = kVersionRevision;
    return info;
}

// ---- the desktop

bool QtPlatform::openFile(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQ(path)));
}

bool QtPlatform::openUrl(const std::string& url)
{
    // StrictMode refuses malformed addresses, and an address without a scheme is refused as well,
    // so a bare "example.org" never reaches the desktop.
    const QUrl address(toQ(url), QUrl::StrictMode);
    return address.isValid() && !address.scheme().isEmpty() && QDesktopServices::openUrl(address);
}

void QtPlatform::setClipboardText(const std::string& text)
{
    // When QGuiApplication::clipboard() gives null, setting and clearing do nothing and
    // clipboardText returns an empty string.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(toQ(text));
}

std::string QtPlatform::clipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? fromQ(clipboard->text()) : std::string();
}

void QtPlatform::clearClipboard()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

// the print into a PDF file of the tests shows no dialog and asks nothing
bool QtPlatform::printSystemSilent() { return pdfPath_.isEmpty() && qt::printSystemSilent(); }

bool QtPlatform::runPrinterDialog(CommonDialog& dialog)
{
    // The cast holds because printer() only ever makes a QtPrinter; pdfPath_ lets runPrintSetup
    // skip the dialog when the test hook has set a file.
    return runPrintSetup(static_cast<QtPrinter&>(printer()), dialog, pdfPath_);
}

bool QtPlatform::runFontDialog(CommonDialog& dialog) { return runPrintFontDialog(dialog); }

Printer& QtPlatform::printer()
{
    // one printer for the program's life, so that the dialog's choice stays for the next print
    if (!printer_) printer_ = std::make_unique<QtPrinter>();
    return *printer_;
}

}  // namespace platform::qt
