// "保存(&E)" and "転送(&L)": the point list written as the list shows it, to a file the user chooses or
// to the work file "temp.txt" that the desktop then opens with its text editor.
//
// Both write through a replacing writer of their own: a file is replaced only when its new content is
// complete, so a failure (a missing or read-only folder, a path that names a folder, a full disk) leaves
// the old file whole; and neither touches the files of a file run, which may be writing while the
// hand-over button is clicked.
#include "mainwindow/frmMain.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "output/point_list_report.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <QListWidget>
#include <QPushButton>

using widgets::s;

namespace {

constexpr const char* handOverFileName = "temp.txt";

struct SaveDialogText {
    const char* title;
    const char* filter;
};

SaveDialogText saveDialogText(core::SaveFormat format)
{
    switch (format) {
    case core::SaveFormat::Comma: return {"TEXT保存", "ｶﾝﾏ区切り (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"};
    case core::SaveFormat::Tab: return {"TEXT保存", "ﾀﾌﾞ区切り (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"};
    case core::SaveFormat::Sima: return {"SIMA保存", "SIMAﾌｧｲﾙ (*.sim)|*.sim|全てのﾌｧｲﾙ (*.*)|*.*"};
    case core::SaveFormat::Apa: return {"APA保存", "APAﾌｧｲﾙ (*.apa)|*.apa|全てのﾌｧｲﾙ (*.*)|*.*"};
    case core::SaveFormat::Space: break;
    }
    return {"TEXT保存", "ｽﾍﾟｰｽ区切り (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*"};
}

// Writes the list to `path` in the options' format; raises the writer's error, the old file kept.
void writeList(const QListWidget* list, const core::BatchOptions& options, const std::string& path,
               output::ReportForm form)
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) rows.push_back(s(list->item(i)->text()));
    output::PointListWriter writer(output::PointListHeader::current(options), options.saveSide, form);
    rt::ReplacingFileWriter file(path);
    writer.write(file, rows);
    file.commit();
}

}  // namespace

void frmMain::connectSaveHandlers()
{
    connect(Command4, &QPushButton::clicked, this, [this] { savePointList(); });
    connect(Command17, &QPushButton::clicked, this, [this] { transferPointList(); });
}

void frmMain::savePointList()
{
    if (List1->count() == 0) return;
    const core::BatchOptions options = batchOptions();
    const SaveDialogText text = saveDialogText(options.saveFormat);
    platform::CommonDialog dialog;
    dialog.dialogTitle = text.title;
    dialog.filter = text.filter;
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;  // the name is used as typed: no default extension
    if (!batch::showSaveOutsideWorkFiles(dialog)) return;
    const std::string path = dialog.fileName;
    try {
        writeList(List1, options, path, output::ReportForm::Save);
    } catch (const rt::RuntimeError& e) {
        core::showSaveFailed(path, e.description());
    }
}

void frmMain::transferPointList()
{
    if (List1->count() == 0) return;
    const std::string folder = core::workFolder;
    if (!rt::folderExists(folder) && !rt::fileExists(folder)) {
        core::showWorkFolderMissing(folder);
        return;
    }
    platform::Platform& desktop = platform::current();
    desktop.setBusyCursor(true);
    std::string path;
    try {
        path = core::workFilePath(folder, handOverFileName);
        writeList(List1, batchOptions(), path, output::ReportForm::HandOver);
    } catch (const rt::RuntimeError& e) {
        // the pointer comes back before any message
        desktop.setBusyCursor(false);
        core::showWorkFolderError(e.number(), core::errNumberMessage(e.description(), e.number()),
                                  platform::MsgIcon::None, folder);
        return;
    }
    const bool opened = platform::openFile(path);
    desktop.setBusyCursor(false);
    if (!opened) core::showOpenFailed(path);
}
