/*
 * Asks the page question, runs the print setup, starts the printer and condenses the face when the
 * widest line is too wide. It then plans the pages, either through output::planPages or through
 * the job's own pages callback via ownPagePlan, and prints them. Each cancel or start failure
 * returns false before anything is printed.
 */
#include "tools/tool_print.h"

#include "output/page_plan.h"
#include "output/page_print.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/readers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tools {

namespace {

constexpr const char* printTitle = "印刷";
constexpr double firstLineBase = 15;  // mm, before the vertical print offset

// The plan of a list that breaks its own pages: its lines at the font's own line height.
output::PagePlan ownPagePlan(const ToolPrintJob& job, const output::PagePlanInput& input)
{
    // The room is clamped to zero, so a first line below the page bottom gives no lines rather
    // than a negative count.
    const double room = std::max(0.0, input.pageHeight - input.firstLine);
    // The 1e-9 keeps an exact fit from losing a line to rounding: a room of 250 mm at a 5 mm font
    // height gives 50 lines. A zero font height counts every line as fitting.
    const size_t lines = input.fontHeight > 0 ? static_cast<size_t>(std::floor(room / input.fontHeight + 1e-9))
                                              : input.headerLines + input.rows;
    output::PagePlan plan;
    plan.pitch = input.fontHeight;
    plan.firstLine = input.firstLine;
    // When the header alone fills the page, the callback is still told that 1 row fits.
    plan.pages = job.pages(job.rows, lines > input.headerLines ? lines - input.headerLines : 1);
    return plan;
}

}  // namespace

size_t toolPrintPages(size_t rows, size_t rowsPerPage)
{
    // Divides and rounds up: 161 rows at 80 a page gives (161 + 79) / 80 = 3. Zero rows per page
    // gives 0.
    return rowsPerPage == 0 ? 0 : (rows + rowsPerPage - 1) / rowsPerPage;
}

bool printToolList(const ToolPrintJob& job)
{
    if (job.rows.empty()) return false;
    // A rowsPerPage of 0 is taken as 1, so the page count and the plan never divide by zero.
    const size_t n = job.rowsPerPage > 0 ? job.rowsPerPage : 1;
    if (job.pagesLead) {
        const std::string question =
            *job.pagesLead + std::to_string(toolPrintPages(job.rows.size(), n)) + " ページになります。";
        if (platform::msgBox(question, platform::MsgButtons::OkCancel, platform::MsgIcon::Information, printTitle) ==
            platform::MsgResult::Cancel)
            return false;
    }

    platform::Printer& printer = platform::printer();
    // The paper is set before the setup dialog, so that the dialog already shows A4.
    if (job.a4Paper) printer.setPaper(platform::Paper::A4);
    platform::CommonDialog setup;
    setup.orientation = job.orientation;
    if (!output::showPrintSetup(setup)) return false;

    if (!output::beginPrint(printer)) return false;
    printer.setFont(output::printFont, job.fontPoints, false);
    // The stretch is reset to 100 before the widest line is measured, so the condensing is worked
    // out from the face's natural width.
    printer.setStretch(100);
    const platform::SizeMm area = printer.printableSize();

    // the widest line decides whether the face must be condensed to keep every line on the paper
    if (const std::string* widest = output::widestLine(job.header, job.rows)) {
        const int stretch = output::condensedStretch(printer.textWidth(*widest), area.width - job.leftMm);
        if (stretch < 100) printer.setStretch(stretch);
    }

    // printOffsetY is text; when it is not a number, both tops default to 0, the top of the
    // printable area.
    const std::optional<double> offsetY = rt::tryStrictNumber(output::printOffsetY);
    const double defaultTop = offsetY ? firstLineBase + *offsetY : 0;
    const double firstTop = job.firstPageTop.value_or(defaultTop);
    const double laterTop = job.laterPagesTop.value_or(defaultTop);
    output::PagePlanInput input;
    input.headerLines = job.header.size();
    input.rows = job.rows.size();
    input.rowsPerPage = n;
    input.fontHeight = printer.fontHeight();
    input.fontSize = printer.fontSize();
    // The pitch is fitted from the lower of the two tops, so that both the first page and the
    // later ones hold the header and n rows.
    input.firstLine = std::max(firstTop, laterTop);
    input.pageHeight = area.height;
    const output::PagePlan plan = job.pages ? ownPagePlan(job, input) : output::planPages(input);

    return output::printPlannedPages(printer, plan, job.header, job.rows, job.leftMm, {firstTop, laterTop});
}

}  // namespace tools
