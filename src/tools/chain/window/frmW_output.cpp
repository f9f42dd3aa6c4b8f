// Save and print of the chain tool's list, in the direction its rows were made in.
#include "tools/chain/window/frmW.h"

#include "core/angles.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "tools/chain/chain_report.h"
#include "tools/par_files.h"
#include "tools/tool_print.h"
#include "tools/tool_save.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Copies each item text in order as a UTF-8 std::string; an empty list gives an empty vector.
std::vector<std::string> listTexts(const QListWidget* list)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

}  // namespace

namespace {

// The direction is taken from the rows, not from Check2, and the parameter names as the labels
// show them. The zone and the versions of the loaded files come from shared state.
tools::chain::ChainReportInfo reportInfo(const frmW& w)
{
    tools::chain::ChainReportInfo info;
    info.dir = w.rowsDirection();
    info.zone = core::zoneNo;
    info.datumLabel = w.Label4[0]->text().toStdString();
    info.crustalLabel = w.Label4[1]->text().toStdString();
    info.datumVersion = tools::par1Version;
    info.crustalVersion = tools::par2Version;
    return info;
}

}  // namespace

// An empty list has nothing to save. The writer callback writes either the SIMA form, which also
// needs the point numbers, the scratch text and the held records, or the plain listing of the
// rows.
void frmW::saveChainResult()
{
    if (List1->count() == 0) return;
    const tools::chain::ChainReportInfo info = reportInfo(*this);
    const std::vector<std::string> rows = listTexts(List1);
    tools::saveToolResult([&](tools::ToolSaveKind kind, rt::ReplacingFileWriter& out) {
        if (kind == tools::ToolSaveKind::Sima)
            tools::chain::writeChainSima(out, info, rows, listTexts(List2), core::scratchText,
                                         heldRecords_);
        else
            tools::chain::writeChainListing(out, info, rows);
    });
}

// The list is printed under the print form of the header, chainRowsPerPage rows a page, on
// portrait pages.
void frmW::printChainResult()
{
    if (List1->count() == 0) return;
    tools::ToolPrintJob job;
    job.header = tools::chain::chainReportHeader(reportInfo(*this), tools::chain::ChainHeaderUse::Print);
    job.rows = listTexts(List1);
    job.rowsPerPage = tools::chain::chainRowsPerPage;
    job.orientation = platform::cdlPortrait;
    job.pagesLead = "A4縦で ";
    tools::printToolList(job);
}
