// The batch button "一括変換(&G)" and its stop button "処理中止(&J)": a whole file converted by the engine
// the dispatch table gives for the conversion kind and route, on the locked window, into the work file
// "temp", shown in the point list and copied where the user saves it.
//
// The stop button only asks: it sets the flags and hides itself, and the engine ends before its next
// line. Everything that would pull the ground from under a running engine (unlocking the window, which
// enables the batch button again, deleting the work file) waits until the engine has returned, and a
// second run is refused while one is in progress. Every way out of a run applies the list rule.
#include "mainwindow/frmMain.h"

#include "batch/batch_driver.h"
#include "batch/dispatch.h"
#include "batch/file_engine.h"
#include "batch/point_text.h"
#include "batch/input_lines.h"
#include "core/point_list_row.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "platform/platform.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace {

const char* const stopCaption = "処理中止(&J)";

// The window whose formatConv the dispatch table holds.
const frmMain* formatConvWindow = nullptr;

// Clears a flag when the scope ends, whichever way it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

bool isTextFormat(core::SaveFormat format)
{
    return format == core::SaveFormat::Space || format == core::SaveFormat::Comma || format == core::SaveFormat::Tab;
}

}  // namespace

void frmMain::runBatchConversion()
{
    if (runActive_) return;
    if (!rt::folderExists(core::workFolder)) {
        core::showWorkFolderMissing(core::workFolder);
        return;
    }
    cmdBreak2->setText(stopCaption);
    const core::BatchOptions options = batchOptions();
    if (options.conversionKind == core::ConversionKind::FormatConversion) {
        const std::function<void()> formatConv = batch::engineDispatch().formatConv;
        if (formatConv)
            formatConv();
        else
            batch::showMessage(batch::engineMissingMessage());
        return;
    }
    if (!core::datumParAvailable(options.conversionKind, options.datumMethod)) {
        core::showDatumParMissing();
        return;
    }
    const batch::EngineRow* row = batch::findEngine(options.conversionKind, options.route);
    if (row == nullptr || row->engine == nullptr) {
        batch::showMessage(batch::engineMissingMessage());
        return;
    }
    runFile(options, batch::enginePlan(options.route, row->headerLines, row->engine));
}

void frmMain::formatConv()
{
    // a stop left pending by an earlier run is no stop of this one, and must not silence its errors
    core::runStopped = false;
    core::breakFlag = false;
    runFile(batchOptions(), batch::formatConvPlan());
}

void frmMain::connectFormatConv()
{
    formatConvWindow = this;
    batch::engineDispatch().formatConv = [this] { formatConv(); };
}

void frmMain::disconnectFormatConv()
{
    if (formatConvWindow != this) return;
    formatConvWindow = nullptr;
    batch::engineDispatch().formatConv = nullptr;
}

void frmMain::runFile(const core::BatchOptions& options, const batch::RunPlan& plan)
{
    if (!batch::checkPatternColumns(options)) return;
    if (!batch::nameAffixesFit(options)) {
        batch::showMessage(batch::nameAffixMessage());
        return;
    }
    Check1->setChecked(false);
    Check4->setChecked(false);
    ProgressBar1->setValue(0);

    {
        const FlagScope active(runActive_);
        // An exit asked for during the run goes with a run that an error none of its handlers catches ends:
        // the window stays after the error's message, and no later run may end the program.
        const rt::UndoOnEscape keepOpen([this] { exitAfterRun_ = false; });
        runBatchSteps(options, plan);
    }
    if (exitAfterRun_) {
        exitAfterRun_ = false;
        saveStateAndWorkFiles();
        endProgram();
    }
}

void frmMain::runBatchSteps(const core::BatchOptions& options, const batch::RunPlan& plan)
{
    using batch::ErrorPlace;
    ErrorPlace place = ErrorPlace::Other;
    std::string placePath;
    std::string workFile;  // empty until its folder is made
    bool engineStarted = false;
    rt::TextFileWriter out;
    // a dialog's Cancel ends the run as a failed one ends, without a message
    const auto endCancelled = [&] {
        if (engineStarted && core::runStopped) {
            endStoppedRun();
        } else {
            unlockMainForm();
            applyListRule();
        }
    };
    // so does an error that none of the handlers below catches, on its way to the last resort
    bool locked = false;
    const rt::UndoOnEscape unlockOnEscape([&] {
        if (locked) endCancelled();
    });
    try {
        platform::CommonDialog open = plan.openDialog;
        if (!platform::showOpen(open)) {
            endCancelled();
            return;
        }
        const std::string inputPath = open.fileName;
        if (plan.refusesSimaApa && batch::isSimaOrApaPath(inputPath)) return;
        if (inputPath.empty()) return;
        if (core::isSessionWorkFile(inputPath)) {  // opening it for output would empty it
            batch::showMessage(batch::workFileInputMessage());
            return;
        }

        place = ErrorPlace::Input;
        placePath = inputPath;
        const int64_t lines = batch::countInputLines(inputPath);
        if (options.saveFormat == core::SaveFormat::Sima && lines > core::maxSimaPoints) {
            batch::showMessage(batch::simaLimitMessage(lines));
            return;
        }
        place = ErrorPlace::Other;
        const platform::MsgResult answer = batch::showMessage(batch::confirmRunMessage(lines));
        core::runStopped = false;
        if (answer != platform::MsgResult::Ok) return;

        locked = true;  // before the lock, which may fail halfway: the undo frees a window locked in part
        lockMainForm();
        core::batchMode = 1;
        Command14->setEnabled(false);
        place = ErrorPlace::WorkFile;
        workFile = batch::workFilePath(core::workFolder);
        out.open(workFile, rt::TextFileWriter::Mode::Output);

        cmdBreak2->show();
        core::runStopped = false;
        cmdBreak2->setFocus();
        platform::current().setBusyCursor(true);

        place = ErrorPlace::Engine;
        placePath = inputPath;
        engineStarted = true;
        const batch::RunResult result = runEngine(plan.engine, options, inputPath, rt::FileOrigin::Outside, out, lines);
        place = ErrorPlace::WorkFile;
        out.close();

        if (result.end == batch::RunEnd::Stopped || core::runStopped) {
            // the list keeps what it showed: a stopped run has nothing to show
            ProgressBar1->setValue(0);
            endStoppedRun();
            return;
        }
        if (plan.showsResult && isTextFormat(options.saveFormat))
            showRunResult(workFile, plan.headerLines, options.saveFormat);
        ProgressBar1->setValue(0);
        platform::current().setBusyCursor(false);

        place = ErrorPlace::Other;
        if (plan.showsResult && result.pointsLeftOut > 0)
            batch::showMessage(batch::pointsLeftOutMessage(result.pointsLeftOut));
        if (result.parcelRecordsLeftOut > 0)
            batch::showMessage(batch::parcelRecordsLeftOutMessage());
        platform::CommonDialog save = batch::batchSaveDialog(options.saveFormat);
        const bool chosen = batch::showSaveOutsideWorkFiles(save);
        const std::string target = save.fileName;
        if (!chosen || target.empty()) {  // the work file stays
            endCancelled();
            return;
        }
        place = ErrorPlace::SaveTarget;
        placePath = target;
        rt::replaceFileCopy(workFile, target);
        unlockMainForm();
        place = ErrorPlace::WorkFile;
        rt::removeIfPresent(workFile);
        applyListRule();
    } catch (const rt::RuntimeError& e) {
        const bool stopped = engineStarted && core::runStopped;
        try {
            out.close();
        } catch (const rt::RuntimeError&) {
            // the work file is given up: its error is not the one to report
        }
        if (auto message = plan.errorMessage(e, place, placePath, core::workFolder, workFile, stopped))
            batch::showMessage(*message);
        if (stopped) {
            endStoppedRun();
        } else {
            unlockMainForm();
            applyListRule();
        }
    }
}

batch::RunResult frmMain::runEngine(batch::FileEngine engine, const core::BatchOptions& options,
                                    const std::string& inputPath, rt::FileOrigin inputOrigin,
                                    rt::TextFileWriter& out, int64_t knownLineCount)
{
    batch::SteadyRunClock clock;
    batch::RunContext context;
    context.options = options;
    context.settings = batch::RunSettings::current();
    context.inputPath = inputPath;
    context.inputOrigin = inputOrigin;
    context.output = &out;
    context.view = &pacedView_;
    context.clock = &clock;
    context.knownLineCount = knownLineCount;
    const FlagScope running(engineRunning_);
    // whatever way the run ends (an error among them), the window shows the progress it reached
    struct ShowKeptProgress {
        batch::PacedRunView& view;
        ~ShowKeptProgress() { view.flush(); }
    } showKept{pacedView_};
    return engine(context);
}

void frmMain::showRunResult(const std::string& workFile, int headerLines, core::SaveFormat format)
{
    List1->clear();
    QStringList rows;
    bool full = false;
    batch::InputLines lines(workFile, rt::FileOrigin::Program);  // the run wrote it in CP932
    std::string line;
    while (lines.next(line)) {
        if (lines.lineCount() <= static_cast<uint64_t>(headerLines)) continue;
        if (rows.size() == core::maxListRows) {
            full = true;
            break;
        }
        if (format == core::SaveFormat::Comma) std::replace(line.begin(), line.end(), ',', ' ');
        if (format == core::SaveFormat::Tab) std::replace(line.begin(), line.end(), '\t', ' ');
        rows.append(QString::fromStdString(rt::cp932ToUtf8(line)));
    }
    lines.close();
    List1->addItems(rows);
    if (full) batch::showMessage(batch::listFullMessage());
    Label10[25]->setText(QString("全 %1 行").arg(List1->count()));
}

void frmMain::stopBatch()
{
    core::breakFlag = true;
    core::runStopped = true;
    cmdBreak2->hide();
    // the parameter analysis captions the button its own way: its work file is its input and stays
    stopDeletesWorkFile_ = cmdBreak2->text() == stopCaption;
    cmdBreak2->setText(stopCaption);
}

void frmMain::endStoppedRun()
{
    // the window first, which needs no memory: a run that an escaped error ends comes here too, while the
    // memory may still be short
    const bool deletesWorkFile = stopDeletesWorkFile_;
    stopDeletesWorkFile_ = true;
    unlockMainForm();
    // after a stop nothing is reported; the exit deletes what is left
    if (deletesWorkFile) core::removeWorkFile(core::workFolder, "temp");
    applyListRule();
}

void frmMain::applyListRule()
{
    if (List1->count() > 0)
        kankyou3();
    else
        Command14->setEnabled(true);
}

void frmMain::setProgressMaximum(int64_t maximum)
{
    progressDivisor_ = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
    ProgressBar1->setMaximum(static_cast<int>(maximum / progressDivisor_));
}

void frmMain::setProgressValue(int64_t value)
{
    ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(value / progressDivisor_, ProgressBar1->maximum())));
}

void frmMain::setProgressCaptions(const std::string& elapsed, const std::string& remaining, const std::string& count)
{
    Label17[0]->setText(QString::fromStdString(elapsed));
    Label17[1]->setText(QString::fromStdString(remaining));
    Label17[2]->setText(QString::fromStdString(count));
}

void frmMain::showStopButton(bool visible) { cmdBreak2->setVisible(visible); }

void frmMain::restoreDefaultPointer() { platform::current().setBusyCursor(false); }

void frmMain::pumpEvents() { platform::pumpEvents(); }
