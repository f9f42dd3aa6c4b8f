// The elevation window's save ("保存(&D)") and print ("印刷(&C)") of its list.
#include "tools/height/window/frmH.h"

#include "batch/batch_driver.h"
#include "batch/file_engine.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "tools/tool_print.h"

namespace {

constexpr size_t rowsPerPage = 80;
constexpr double printPoints = 8;
constexpr double printLeft = 30;       // mm
constexpr double firstLineBase = 15;   // mm from the top, before the later pages' offset

}  // namespace

void frmH::saveElevationList()
{
    if (isBusy() || rows_.empty()) return;
    platform::CommonDialog dialog;
    dialog.dialogTitle = "保存";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|TEXTﾌｧｲﾙ (*.txt)|*.txt";
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;
    if (!batch::showSaveOutsideWorkFiles(dialog)) return;
    const std::string& path = dialog.fileName;
    const std::string content = batch::inputKindOf(path) == batch::InputKind::Sima
                                    ? tools::height::elevationSimaText(core::zoneNo, rows_)
                                    : tools::height::elevationReportText(reportHeader(), rows_);
    try {
        rt::ReplacingFileWriter writer(path);
        writer.writeRaw(content);
        writer.commit();
    } catch (const rt::RuntimeError& e) {
        core::showSaveFailed(path, e.description());
    }
}

void frmH::printElevationList()
{
    if (isBusy()) return;
    tools::ToolPrintJob job;
    // the header in the direction of this moment, the rows as the list shows them
    job.header = reportHeader();
    job.rows.reserve(rows_.size());
    for (const tools::height::ElevationListRow& row : rows_) job.rows.push_back(rt::cp932ToUtf8(row.listText()));
    job.rowsPerPage = rowsPerPage;
    job.orientation = platform::cdlPortrait;
    job.pagesLead = "A4縦で ";
    job.a4Paper = true;
    job.fontPoints = printPoints;
    job.leftMm = printLeft;
    // the first page starts at the base; the later ones are moved by the print offset
    job.firstPageTop = firstLineBase;
    job.laterPagesTop = firstLineBase + rt::tryStrictNumber(output::printOffsetY).value_or(0);
    tools::printToolList(job);
}
