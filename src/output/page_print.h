// The start of every print of the program, and the pages of a printed list on the printer: the one page
// loop of the main window's point list, the tools' lists, the area tables and the coordinate-geometry
// lists.
//
//   if (!output::showPrintSetup(setup)) return;
//   if (!output::beginPrint(printer)) return; ...font, stretch...
//   const output::PagePlan plan = output::planPages(input);
//   output::printPlannedPages(printer, plan, header, rows, leftMm);
//
// Each page holds the header lines, then its rows, one line every plan.pitch mm from the page's top
// (plan.firstLine unless the caller gives the first and the later pages their own tops), at `left` mm. An
// empty line keeps its place and draws nothing. A new page is started before every page after the first
// and the document is ended after the last. A printer that cannot begin a page or end the document gives
// the failed-print message (core::failPrint) and the result is false.
#pragma once

#include "output/page_plan.h"

#include <string>
#include <vector>

namespace platform {
class Printer;
struct CommonDialog;
}

namespace output {

// The print-setup dialog of every print, the print's start: false when it was cancelled, and when the
// print system is there but does not answer (platform::printSystemSilent), which gives the failed-print
// message and opens no dialog.
bool showPrintSetup(platform::CommonDialog& setup);

// A print into a file inside a session folder (core/work_files.h), where the runs replace and remove the
// work files and the exit removes whatever lies under their names: the refusal of such a save target
// (batch::workFileTargetMessage) is shown and the result is true; nothing is written. Checked after the
// print-setup dialog, before the document begins.
bool printTargetRefused(platform::Printer& printer);
// Begins the printer's document after the print-setup dialog: false when the target is refused
// (printTargetRefused) or the printer cannot start, which gives the failed-print message.
bool beginPrint(platform::Printer& printer);

// The top of the first line (mm from the top of the printable area) on the first page and on the others.
struct PageTops {
    double first;
    double later;
};

bool printPlannedPages(platform::Printer& printer, const PagePlan& plan, const std::vector<std::string>& header,
                       const std::vector<std::string>& rows, double left, PageTops tops);

inline bool printPlannedPages(platform::Printer& printer, const PagePlan& plan, const std::vector<std::string>& header,
                              const std::vector<std::string>& rows, double left)
{
    return printPlannedPages(printer, plan, header, rows, left, {plan.firstLine, plan.firstLine});
}

}  // namespace output
