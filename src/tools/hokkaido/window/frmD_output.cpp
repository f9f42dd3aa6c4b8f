// Save and print of the Hokkaido tool's list.
#include "tools/hokkaido/window/frmD.h"

#include "core/shared_state.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "tools/hokkaido/hokkaido_report.h"
#include "tools/par_files.h"
#include "tools/tool_print.h"
#include "tools/tool_save.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace widgets;
using tools::hokkaido::HokkaidoTarget;
namespace hk = tools::hokkaido;

namespace {

// The item texts in list order; an empty list gives an empty vector.
std::vector<std::string> texts(const QListWidget& list)
{
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) out.push_back(s(list.item(i)->text()));
    return out;
}

}  // namespace

hk::HokkaidoReportInfo frmD::reportInfo()
{
    // Writes oldgenIndex to the last checked button of 5 to 10; with none checked, the index
    // already held is kept.
    for (int i = 5; i <= 10; ++i)
        if (oldgen[i]->isChecked()) oldgenIndex = i;
    hk::HokkaidoReportInfo info;
    info.target = target();
    // 1 for 間, 0 for metres, from the unit check box.
    info.unit = Check1->isChecked() ? 1 : 0;
    info.oldSystemCaption = s(oldgen[oldgenIndex]->text());
    info.xo = s(txtXo->text());
    info.yo = s(txtYo->text());
    info.zone = core::zoneNo;
    info.par1Label = s(Label5[0]->text());
    info.par1Version = tools::par1Version;
    info.par2Label = s(Label5[1]->text());
    info.par2Version = tools::par2Version;
    return info;
}

void frmD::saveHokkaidoResult()
{
    // An empty list saves nothing and opens no dialog.
    if (List1->count() == 0) return;
    const hk::HokkaidoReportInfo info = reportInfo();
    const std::vector<std::string> rows = texts(*List1);
    // The callback runs with the kind the save chose: SIMA also takes the point numbers of the
    // hidden List2, core::scratchText and the held records, while any other kind writes only the
    // rows.
    tools::saveToolResult([&](tools::ToolSaveKind kind, rt::ReplacingFileWriter& out) {
        if (kind == tools::ToolSaveKind::Sima)
            hk::writeHokkaidoSima(out, info, rows, texts(*List2), core::scratchText, heldRecords_);
        else
            hk::writeHokkaidoListing(out, info, rows);
    });
}

void frmD::printHokkaidoResult()
{
    if (List1->count() == 0) return;
    const hk::HokkaidoReportInfo info = reportInfo();
    tools::ToolPrintJob job;
    job.header = hk::hokkaidoReportHeader(info, hk::HeaderUse::Print);
    job.rows = texts(*List1);
    // Page length depends on the target; CrustalCorrected prints landscape, the others portrait.
    job.rowsPerPage = static_cast<size_t>(hk::hokkaidoRowsPerPage(info.target));
    job.orientation =
        info.target == HokkaidoTarget::CrustalCorrected ? platform::cdlLandscape : platform::cdlPortrait;
    tools::printToolList(job);
}
