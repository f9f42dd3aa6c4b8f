/*
 * Starts every print through the print-setup dialog and a check of the file target, then draws a
 * planned list. Each page gets the header lines and then its rows, at a fixed pitch from a given
 * top. A new page is requested before every page after the first. Any printer failure shows
 * core::failPrint's message and returns false.
 */
#include "output/page_print.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "core/work_files.h"
#include "platform/platform.h"

namespace output {

bool showPrintSetup(platform::CommonDialog& setup)
{
    if (platform::printSystemSilent()) {
        core::failPrint();
        return false;
    }
    return platform::showPrinter(setup);
}

bool printTargetRefused(platform::Printer& printer)
{
    const std::string file = printer.fileTarget();
    // Printing to paper, or to a file outside a session folder, is let through.
    if (file.empty() || !core::isSessionWorkFile(file)) return false;
    batch::showMessage(batch::workFileTargetMessage());
    return true;
}

bool beginPrint(platform::Printer& printer)
{
    if (printTargetRefused(printer)) return false;
    if (!printer.begin()) {
        core::failPrint();
        return false;
    }
    return true;
}

bool printPlannedPages(platform::Printer& printer, const PagePlan& plan, const std::vector<std::string>& header,
                       const std::vector<std::string>& rows, double left, PageTops tops)
{
    for (size_t p = 0; p < plan.pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) {
            core::failPrint();
            return false;
        }
        // The first page may start lower than the later ones, for example below a title.
        const double top = p == 0 ? tops.first : tops.later;
        size_t line = 0;
        const auto draw = [&](const std::string& text) {
            if (!text.empty()) printer.drawText(left, top + static_cast<double>(line) * plan.pitch, text);
            // The line counter also advances for empty texts, so a blank header line keeps its
            // place.
            ++line;
        };
        for (const std::string& text : header) draw(text);
        const PageRows& page = plan.pages[p];
        for (size_t r = page.firstRow; r < page.firstRow + page.rowCount; ++r) draw(rows[r]);
    }
    if (!printer.end()) {
        core::failPrint();
        return false;
    }
    return true;
}

}  // namespace output
