// The geoid tool's two runs. Both write "temp" in this session's work-file folder inside the work folder
// (core/work_files.h), start the geoid program there with the arguments "temp", the result name with
// ".txt" and the model name, wait for it with the tool busy, and take its output only when it is sound
// (geoid_output.h). Until then the list, the old result file in the work folder and the rows of a list run
// stay as they were; the new result replaces the old one in one step, by the replacing copy.
//
// The model stays where the user keeps it, in the program folder: the work-file folder holds a link of the
// model's name to it (on a file system without links, such as a FAT stick, a copy of its bytes), so that
// the command line names it as it is. The program's input and output are files of that folder only, so no
// file of the user's, in the program folder or the work folder, is emptied or written over, except the
// result the user agreed to replace.
#include "tools/height/window/frmG.h"

#include "batch/batch_driver.h"
#include "batch/point_text.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/height/geoid_input.h"
#include "tools/height/geoid_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>


using widgets::q;
using widgets::s;

namespace {

const char* const toolTitle = "ジオイド高の計算";
const char* const fileFilter =
    "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|全てのﾌｧｲﾙ (*.*)|*.*";

void showFailure(const std::string& reason)
{
    platform::msgBox(tools::height::geoidFailedMessage(reason), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                     toolTitle);
}

// A failure to write "temp": the disk (in words of its own, naming no folder), the folder, or the error itself.
void showWriteFailure(const rt::RuntimeError& e, const std::string& folder)
{
    if (e.number() == rt::errDiskFull)
        platform::msgBox("ﾃﾞｨｽｸの空き容量が不足しています。処理を中止します。", platform::MsgButtons::Ok,
                         platform::MsgIcon::None, core::appTitle);
    else
        core::showWorkFolderError(e.number(), e.description() + " (" + std::to_string(e.number()) + ")",
                                  platform::MsgIcon::Exclamation, folder);
}

}  // namespace

void frmG::linkModel(const std::string& link, const std::string& model) const
{
    rt::linkOrCopy(std::filesystem::absolute(rt::joinPath(programFolder(), model)).string(), link);
}

bool frmG::namesUsable()
{
    const std::string name = s(Text1->text()), model = s(Text2->text());
    if (name.empty() || model.empty()) return false;
    for (const std::string& n : {name, model}) {
        if (const std::optional<std::string> problem = tools::height::geoidNameProblem(n)) {
            platform::msgBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, toolTitle);
            return false;
        }
    }
    // The program runs where its input "temp", its output and a link to the model share one folder: an
    // output or input of the model's name would be written through that link onto the user's model.
    const auto sameName = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    if (sameName(name + ".txt", model) || sameName("temp", model)) {
        platform::msgBox("ジオイドモデルと同じ名前のファイルは作成できません。", platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, toolTitle);
        return false;
    }
    // a result inside a session's work-file folder may lie under a work file's name (the program's output
    // there bears the result's name), which the runs replace and remove and the exit removes
    return !batch::workFileTargetRefused(rt::joinPath(core::workFolder, name + ".txt"), {}, toolTitle);
}

bool frmG::askToStart(const std::string& resultPath)
{
    const std::string question = rt::fileExists(resultPath)
                                     ? "「" + core::workFolder + "」に同名のﾌｧｲﾙがあります。\r\n上書きされますが、よろしいですか？"
                                     : std::string("計算を開始してよろしいですか？");
    return platform::msgBox(question, platform::MsgButtons::OkCancel, platform::MsgIcon::Question, toolTitle) ==
           platform::MsgResult::Ok;
}

void frmG::runGeoidFile()
{
    if (running_ || !namesUsable()) return;
    const std::string model = s(Text2->text());
    if (!rt::fileExists(rt::joinPath(programFolder(), model)) || geoidProgram().empty()) return;

    platform::CommonDialog dialog;
    dialog.filter = fileFilter;
    dialog.filterIndex = 1;
    dialog.dialogTitle = toolTitle;
    if (!platform::showOpen(dialog)) {
        closingSteps();
        return;
    }
    const std::string inputPath = dialog.fileName;
    if (inputPath.empty()) return;
    // the program's input is written as a work file: a work file chosen as input would be emptied first
    if (core::isSessionWorkFile(inputPath)) {
        batch::showMessage(batch::workFileInputMessage());
        return;
    }
    const core::BatchOptions options = host().batchOptions();
    if (!batch::checkPatternColumns(options)) return;
    if (!askToStart(rt::joinPath(core::workFolder, s(Text1->text()) + ".txt"))) return;

    // the guard comes first: setting the window up for the run may fail halfway too
    const rt::UndoOnEscape abandon([this] { abandonRun(); });
    setRunning(true);
    std::string temp;
    int64_t written = 0;
    try {
        temp = core::workFilePath("temp");
        written = tools::height::writeGeoidInput(inputPath, temp, options, core::inBlFormat);
    } catch (const rt::RuntimeError& e) {
        if (!temp.empty()) rt::removeIfPresentQuietly(temp);
        showWriteFailure(e, core::workFolder);
        setRunning(false);
        closingSteps();
        return;
    }
    compute(written);
}

void frmG::runGeoidList()
{
    if (running_ || List1->count() == 0 || !namesUsable()) return;
    std::string temp;
    int64_t written = 0;
    try {
        temp = core::workFilePath("temp");
        rt::TextFileWriter out(temp, rt::TextFileWriter::Mode::Output);
        for (int r = 0; r < List1->count(); ++r) {
            const QListWidgetItem* item = List1->item(r);
            if (item->data(Qt::UserRole).toInt() != PointRow) continue;
            const QString row = item->text();
            out.writeLine(s(row.left(std::max(0, static_cast<int>(row.size()) - tools::height::geoidColumnWidth))));
            ++written;
        }
        out.close();
    } catch (const rt::RuntimeError& e) {
        if (!temp.empty()) rt::removeIfPresentQuietly(temp);
        showWriteFailure(e, core::workFolder);
        closingSteps();
        return;
    }
    if (!askToStart(rt::joinPath(core::workFolder, s(Text1->text()) + ".txt"))) return;
    const rt::UndoOnEscape abandon([this] { abandonRun(); });
    setRunning(true);
    compute(written);
}

void frmG::compute(int64_t linesSent)
{
    const std::string name = s(Text1->text()) + ".txt";
    const std::string model = s(Text2->text());
    const std::string result = rt::joinPath(core::workFolder, name);
    std::string folder, temp, output;
    try {
        temp = core::workFilePath("temp");
        folder = *core::sessionFolderOf(core::workFolder);
        // the program's output and the model's link are work files too, which the exit takes away
        output = core::workFilePath(name);
        // an output of an earlier run of this session is this session's own file
        rt::removeIfPresent(output);
        linkModel(core::workFilePath(model), model);
    } catch (const rt::RuntimeError& e) {
        if (!temp.empty()) rt::removeIfPresentQuietly(temp);
        setRunning(false);
        showWriteFailure(e, core::workFolder);
        closingSteps();
        return;
    }
    const auto dropWorkFiles = [&] {
        for (const std::string& work : {output, rt::joinPath(folder, model)}) rt::removeIfPresentQuietly(work);
    };

    const std::string program = geoidProgram();
    platform::ProcessEnd end;
    if (program.empty()) {
        end.errorOutput = "geoid program not found";
    } else {
        process_ = platform::startProcess(program, {"temp", name, model}, folder);
        end = platform::waitProcess(process_);
        process_ = 0;
    }
    rt::removeIfPresentQuietly(temp);

    std::vector<std::string> rows;
    std::optional<std::string> problem;
    if (closeAfterRun_)
        problem = "";
    else
        problem = tools::height::geoidEndProblem(end, program.empty() ? std::string("gsigeome_asc") : program);
    if (!problem) {
        try {
            problem = tools::height::readGeoidOutput(output, linesSent, rows);
        } catch (const rt::RuntimeError& e) {
            problem = e.description();
        }
    }
    if (problem) {
        dropWorkFiles();
        setRunning(false);
        if (closeAfterRun_) {
            leave();
            return;
        }
        showFailure(*problem);
        closingSteps();
        return;
    }

    List1->setUpdatesEnabled(false);
    List1->clear();
    for (const std::string& row : rows) addRow(row, PointRow);
    if (const auto average = tools::height::geoidAverageRows(rows)) {
        addRow(average->first, SeparatorRow);
        addRow(average->second, AverageRow);
    }
    List1->setUpdatesEnabled(true);

    bool copied = true;
    try {
        rt::replaceFileCopy(output, result);
    } catch (const rt::RuntimeError& e) {
        copied = false;
        core::showSaveFailed(result, e.description());
    }
    dropWorkFiles();
    setRunning(false);
    if (copied && !rows.empty())
        platform::msgBox("「" + core::workFolder + "」に「" + name + "」を作成しました。", platform::MsgButtons::Ok,
                         platform::MsgIcon::None, core::appTitle);
    closingSteps();
}

void frmG::abandonRun()
{
    // the window first: freeing it needs no memory, which may still be short
    setRunning(false);
    if (process_ != 0) {
        platform::killProcess(process_);
        platform::ProcessEnd end;
        platform::current().processEnded(process_, 1000, end);
        process_ = 0;
    }
    const std::string name = s(Text1->text()) + ".txt";
    if (const std::optional<std::string> folder = core::sessionFolderOf(core::workFolder))
        for (const std::string& work : {std::string("temp"), name, s(Text2->text())})
            rt::removeIfPresentQuietly(rt::joinPath(*folder, work));
    if (closeAfterRun_)
        leave();
    else
        closingSteps();
}

void frmG::closingSteps()
{
    Text4[0]->setText(List1->count() > 0 ? q(tools::height::geoidNumberAfter(s(List1->item(List1->count() - 1)->text())))
                                         : QString("1"));
    for (int k = 1; k < 5; ++k) Text4[k]->clear();
}

void frmG::setRunning(bool running)
{
    running_ = running;
    setBusy(running);
    // nothing may start a second run or change the list while the program reads "temp"
    if (running) fileRunEnabled_ = Command1->isEnabled();
    for (QWidget* control : std::initializer_list<QWidget*>{Text1, Text2, Command2, Command3, Command4, Command5,
                                                            Command6, Command7, Command8, List1})
        control->setEnabled(!running);
    for (QLineEdit* box : Text4) box->setEnabled(!running);
    Command1->setEnabled(!running && fileRunEnabled_);
    platform::current().setBusyCursor(running);
}

void frmG::closeEvent(QCloseEvent* event)
{
    if (!running_) {
        ToolWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (closeAfterRun_) return;
    if (platform::msgBox("終了してもよろしいですか？", platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         toolTitle) != platform::MsgResult::Yes)
        return;
    closeAfterRun_ = true;
    if (process_ != 0) platform::killProcess(process_);
}
