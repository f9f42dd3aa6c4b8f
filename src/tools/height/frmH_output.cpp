// The elevation window's save ("保存(&D)") and print ("印刷(&C)") of its list.
#include "tools/height/frmH.h"

#include "batch/file_engine.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "output/page_plan.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <algorithm>

namespace {

// Rows printed on each A4 page.
constexpr size_t rowsPerPage = 80;
constexpr double printPoints = 8;
constexpr double printLeft = 30;       // mm
constexpr double firstLineBase = 15;   // mm from the top, before the later pages' offset

}  // namespace

void frmH::saveElevationList()
{
    // Does nothing while busy or while the list is empty.
    if (isBusy() || rows_.empty()) return;
    platform::CommonDialog dialog;
    dialog.dialogTitle = "保存";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|TEXTﾌｧｲﾙ (*.txt)|*.txt";
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;
    dialog.cancelError = true;
    // With cancelError set, a cancel comes back as a RuntimeError, which ends the save quietly.
    try {
        platform::showSave(dialog);
    } catch (const rt::RuntimeError&) {
        return;  // cancelled
    }
    const std::string& path = dialog.fileName;
    // The chosen path's extension decides the format: a .sim path gets SIMA records for
    // core::zoneNo, any other path gets the report text with the current header.
    const std::string content = batch::inputKindOf(path) == batch::InputKind::Sima
                                    ? tools::elevationSimaText(core::zoneNo, rows_)
                                    : tools::elevationReportText(reportHeader(), rows_);
    // Any RuntimeError while writing or committing is shown with the path, and the save ends.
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
    if (isBusy() || rows_.empty()) return;
    // Rounds up: 161 rows give (161 + 79) / 80 = 3 pages.
    const size_t pages = (rows_.size() + rowsPerPage - 1) / rowsPerPage;
    if (platform::msgBox("A4縦で " + std::to_string(pages) + " ページになります。", platform::MsgButtons::OkCancel,
                         platform::MsgIcon::Information, "印刷") == platform::MsgResult::Cancel)
        return;

    platform::Printer& printer = platform::printer();
    platform::CommonDialog setup;
    setup.orientation = platform::cdlPortrait;
    setup.cancelError = true;
    // Paper is set before the dialog; the orientation chosen in the dialog is applied after it.
    printer.setPaper(platform::Paper::A4);
    try {
        platform::showPrinter(setup);
    } catch (const rt::RuntimeError&) {
        return;  // nothing printed
    }
    printer.setOrientation(setup.orientation);

    // the header in the direction of this moment, the rows as the list shows them
    const std::vector<std::string> header = reportHeader();
    std::vector<std::string> rows;
    rows.reserve(rows_.size());
    // Each row's list text is converted from CP932 to UTF-8 once, before any page is drawn.
    for (const tools::ElevationListRow& row : rows_) rows.push_back(rt::cp932ToUtf8(row.listText()));

    if (!printer.begin()) {
        core::failPrint();
        return;
    }
    printer.setFont(output::printFont, printPoints, false);
    printer.setStretch(100);
    // An offset that does not read as a number counts as 0.
    const double offsetY = rt::tryStrictNumber(output::printOffsetY).value_or(0);
    const platform::SizeMm area = printer.printableSize();

    // the pitch must fit the later pages, whose first line lies lower when the offset is positive
    output::PagePlanInput input;
    input.headerLines = header.size();
    input.rows = rows.size();
    input.rowsPerPage = rowsPerPage;
    input.fontHeight = printer.fontHeight();
    input.fontSize = printer.fontSize();
    // With an offset of 5, later pages start at 20 mm; with -3, the plan keeps 15 mm, the lower of
    // the two starts.
    input.firstLine = std::max(firstLineBase, firstLineBase + offsetY);
    input.pageHeight = area.height;
    const output::PagePlan plan = output::planPages(input);

    for (size_t p = 0; p < plan.pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) {
            core::failPrint();
            return;
        }
        const double top = p == 0 ? firstLineBase : firstLineBase + offsetY;
        size_t line = 0;
        for (const std::string& text : header) {
            // An empty header line draws nothing but keeps its place, so the rows start below
            // every header line.
            if (!text.empty()) printer.drawText(printLeft, top + static_cast<double>(line) * plan.pitch, text);
            ++line;
        }
        const output::PageRows& page = plan.pages[p];
        // line carries on from the header count.
        for (size_t r = page.firstRow; r < page.firstRow + page.rowCount; ++r, ++line)
            printer.drawText(printLeft, top + static_cast<double>(line) * plan.pitch, rows[r]);
    }
    // A failure to end the print job is reported just as a failure to begin one.
    if (!printer.end()) core::failPrint();
}
