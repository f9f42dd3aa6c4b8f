// The elevation window's two computations: the typed point (keisan) and the file run (keisan1), whose
// engine is tools::height::runElevationFile; this file adds its dialogs, its failures and the delivery of its
// result.
#include "tools/height/window/frmH.h"

#include "batch/batch_driver.h"
#include "batch/file_engine.h"
#include "core/parfile.h"
#include "core/run_warnings.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "tools/window/typed_point_boxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

using widgets::s;

namespace {

// A box's leading number; none when it is too large for a double, which must never be read as 0.
std::optional<double> boxNumber(const QLineEdit* box)
{
    try {
        return rt::leadingNumber(s(box->text()));
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

// The typed point's values cannot be listed as typed: the input-check message, the box focused.
void refuseTypedValue(QLineEdit* box)
{
    platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
    box->setFocus();
}

constexpr int errFileAlreadyOpen = 55;

// Whether a chosen input is one of the run's own work files ("temp", "temp2").
bool isRunWorkFileOf(const tools::height::ElevationRunFiles& files, const std::string& input)
{
    return batch::sameFile(input, files.temp) || batch::sameFile(input, files.temp2);
}

}  // namespace

std::vector<std::string> frmH::reportHeader() const
{
    const platform::ProgramInfo info = platform::current().programInfo();
    return tools::height::elevationReportHeader({info.major, info.minor, info.revision, core::zoneNo, s(Label3[0]->text()),
                                                 core::parVersion, Check1->isChecked()});
}

void frmH::keisan()
{
    if (rows_.size() >= tools::height::elevationMaxListRows) {
        platform::msgBox("制限点数 32,000点に達しました。", platform::MsgButtons::Ok, platform::MsgIcon::None,
                         core::appTitle);
        return;
    }
    if (!tools::typedXyPresent(Text1[1], Text1[2])) return;
    // a value wider than its field would be listed and saved as another number
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = boxNumber(Text1[i + 1]);
        values[i] = v && i == 2 ? tools::height::toDecimals(*v, 3) : v.value_or(0);
        if (!v || !tools::height::elevationValueFits(values[i], i == 2)) return refuseTypedValue(Text1[i + 1]);
    }
    // an empty height box is the height 0: the row then shows the grid's correction itself
    tools::height::ElevationListRow row;
    if (!tools::height::correctElevationPoint(rt::utf8ToCp932(s(Text1[0]->text())), values[0], values[1], values[2],
                                              row))
        return refuseTypedValue(Text1[3]);  // the corrected height
    appendListRow(row);
}

void frmH::keisan1()
{
    const std::string folder = core::workFolder;
    platform::Platform& desktop = platform::current();
    try {
        platform::CommonDialog open;
        open.dialogTitle = "座標ﾌｧｲﾙ読込";
        open.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|すべてのﾌｧｲﾙ (*.*)|*.*";
        open.filterIndex = 1;
        if (!platform::showOpen(open)) {  // no run: nothing is said
            core::runStopped = true;
            return;
        }
        const tools::height::ElevationRunFiles files{{}, core::workFilePath(folder, "temp"), core::workFilePath(folder, "temp2")};
        tools::height::ElevationRunFiles run = files;
        run.input = open.fileName;
        if (isRunWorkFileOf(files, run.input)) {  // opening the work files for output would empty it
            core::runStopped = true;
            batch::showMessage(batch::workFileInputMessage());
            return;
        }

        const std::vector<std::string> header = reportHeader();
        List1->hide();
        desktop.setBusyCursor(true);
        const tools::height::ElevationRunResult result = [&] {
            // absurd coordinates draw the footpoint warning once a run, not once a point
            core::WarnOncePerRun once({core::RunWarning::OutsideJapan, core::RunWarning::NoConvergence});
            return tools::height::runElevationFile(run, header, core::zoneNo, *this);
        }();
        desktop.setBusyCursor(false);
        List1->show();
        deliverRun(files, result);
    } catch (const rt::RuntimeError& e) {
        core::runStopped = true;
        desktop.setBusyCursor(false);
        List1->show();
        // a work file still open elsewhere is reported as a full disk
        if (e.number() == errFileAlreadyOpen)
            core::showWorkFolderFull(folder);
        else
            core::showWorkFolderError(e.number(), core::errNumberMessage(e.description(), e.number()),
                                      platform::MsgIcon::None, folder);
    }
}

bool frmH::deliverRun(const tools::height::ElevationRunFiles& files, const tools::height::ElevationRunResult& result)
{
    platform::CommonDialog save;
    save.dialogTitle = "保存";
    save.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt";
    save.filterIndex = 1;
    save.overwritePrompt = true;
    bool sima = false;
    for (;;) {
        save.fileName.clear();
        if (!batch::showSaveOutsideWorkFiles(save)) {  // the work files stay for another try
            core::runStopped = true;
            return false;
        }
        sima = batch::inputKindOf(save.fileName) == batch::InputKind::Sima;
        // a SIMA file numbers at most 99,999 points: such a run goes to the report or nowhere
        if (!sima || result.simaPointsLeftOut == 0) break;
        batch::showMessage(batch::simaLimitMessage(result.points));
    }
    const std::string& target = save.fileName;
    const std::string& source = sima ? files.temp : files.temp2;
    try {
        rt::replaceFileCopy(source, target);
    } catch (const rt::RuntimeError& e) {
        // the work files stay, as after a cancel, and the target is what it was
        core::runStopped = true;
        batch::showMessage(batch::copyFailedMessage(e, source, target, core::workFolder));
        return false;
    }
    for (const std::string* work : {&files.temp, &files.temp2}) rt::removeIfPresentQuietly(*work);
    return true;
}
