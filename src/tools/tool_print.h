// The list print of the tools (the chain tool, the Hokkaido tool, the geoid and elevation tools, the
// coordinate geometry lists): the page question, the print-setup dialog and the pages, each with the tool's
// report header on top and up to n rows below.
//
//   tools::ToolPrintJob job;
//   job.header = ...the header lines...;            // UTF-8, on every page
//   job.rows = ...the list's rows...;               // UTF-8, each printed unchanged as one line
//   job.rowsPerPage = crustal ? 50 : 80;
//   job.orientation = crustal ? platform::cdlLandscape : platform::cdlPortrait;
//   tools::printToolList(job);
//
// Nothing happens for an empty list. The question "A4で N ページになります。" (pagesLead, then N) (N the rows divided by n,
// rounded up; OK/Cancel, information icon, title "印刷"; a job without pagesLead asks nothing), then the
// print-setup dialog with the proposed orientation (the user may change it; the rows a page takes stay n).
// Either cancel ends the print silently. The printer's paper is set to A4 only when the job asks for it.
// Every line is printed in the print font (printFont) at the job's points (8 unless it says otherwise), at
// its left margin (20 mm unless it says otherwise); by default a page's first line lies at 15 mm plus the
// vertical print offset (printOffsetY; a text that is no number puts it at the top of the printable area),
// no page numbers. An empty header line keeps its place but draws nothing.
// Lines follow the page plan of the printed lists (output/page_plan.h): the pitch is fitted so that the
// header and n rows stay on the page, a row that would still fall off starts the next page, and a line
// too wide for the paper is condensed. A list that breaks its pages by its own lines (job.pages) is printed
// at the font's own line height instead, each page as the job gives it. A printer that fails to start, to
// begin a page or to end the document gives the failed-print message (core::failPrint); a print into a
// file inside a session folder is refused before it starts (output::beginPrint).
#pragma once

#include "output/page_plan.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct ToolPrintJob {
    std::vector<std::string> header;
    std::vector<std::string> rows;
    size_t rowsPerPage = 80;
    int orientation = 1;  // platform::cdlPortrait or cdlLandscape
    // The page question's words before the count: "A4で " or, for a list printed upright, "A4縦で "; none:
    // no question.
    std::optional<std::string> pagesLead = "A4で ";
    bool a4Paper = false;  // the printer's paper set to A4 before the print setup
    double fontPoints = 8;
    double leftMm = 20;
    // The top of the first line (mm from the top of the printable area) on the first page and on the later
    // ones; unset, 15 mm plus the vertical print offset. The pitch is fitted for the lower of the two.
    std::optional<double> firstPageTop;
    std::optional<double> laterPagesTop;
    // Pages the list breaks itself: given its rows and how many rows fit below the header at the font's
    // own line height (at least 1), the rows of each page in order. Unset: up to n rows a page at the
    // fitted pitch. The page question, if any, still counts n rows a page.
    std::function<std::vector<output::PageRows>(const std::vector<std::string>& rows, size_t rowsFit)> pages;
};

// The pages the question names: the rows divided by the rows a page takes, rounded up.
size_t toolPrintPages(size_t rows, size_t rowsPerPage);

// Returns true when the document was handed to the printer.
bool printToolList(const ToolPrintJob& job);

}  // namespace tools
