// The typed point of the Hokkaido tool: checks, then keisan1 (old coordinates to the zone) or keisan4
// (the zone to old coordinates).
#include "tools/hokkaido/window/frmD.h"

#include "tools/window/default_button_tracker.h"
#include "tools/window/typed_point_boxes.h"

#include "core/point_list_row.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "mainwindow/data/zone_table.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace mainwindow;
using namespace widgets;
using tools::hokkaido::HokkaidoTarget;
namespace hk = tools::hokkaido;

namespace {

// The main window's words for a point it cannot convert and for an empty box.
void showInputError()
{
    // Titled with the program's executable name rather than core::appTitle, unlike the other
    // messages of this tool.
    platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None,
                     platform::current().programInfo().exeName);
}

}  // namespace

// Three checks return without a word: a full list, X or Y not both typed (typedXyPresent) and a
// false origin that is not numeric (falseOriginValid gives its own message). Each of X and Y is
// then cut to its leading number and written back with eight decimals, so "12.5" becomes
// "12.50000000"; a box with no number shows the input message instead.
void frmD::convertHokkaidoPoint()
{
    if (List1->count() >= core::maxListRows) return;
    if (!tools::typedXyPresent(Text1[1], Text1[2])) return;
    if (!falseOriginValid()) return;
    core::batchMode = 0;
    for (int i = 1; i <= 2; ++i) {
        double v = 0;
        try {
            v = rt::leadingNumber(s(Text1[i]->text()));
        } catch (const rt::RuntimeError&) {
            showInputError();
            return;
        }
        Text1[i]->setText(q(rt::formatNumber(v, "0.00000000")));
    }
    // The settings are locked before either conversion so every row of the list shares them;
    // listTypedPoint unlocks them again if the point fails and the list is still empty.
    if (target() == HokkaidoTarget::OldHokkaido) {
        lockSettings(true);
        keisan4();
    } else {
        // Only Jgd2000 needs the datum-change file for a typed point; the other two targets
        // convert without it.
        if (target() == HokkaidoTarget::Jgd2000 && !prepareDatumParForPoint()) return;
        lockSettings(true);
        keisan1();
    }
    // Return stops pressing 変換 until Enter in the X box sets it again, and the name box takes
    // focus for the next point.
    defaultButton->setDefault(nullptr);
    Text1[0]->setFocus();
}

void frmD::keisan1() { listTypedPoint(); }
void frmD::keisan4()
{
    // The conversion to old coordinates reads core::zoneOriginLat and zoneOriginLon, so they are
    // set from the host's zone item first.
    takeZoneOrigin();
    listTypedPoint();
}

void frmD::listTypedPoint()
{
    takeOriginAndUnit();
    const auto row = hk::convertTypedPoint(target(), s(Text1[0]->text()), s(Text1[1]->text()), s(Text1[2]->text()),
                                           falseOrigin());
    if (!row) {
        showInputError();
        // nothing was listed: a list still empty takes new settings
        if (List1->count() == 0) lockSettings(false);
        return;
    }
    appendRow(*row);
    // Shown once, when the count reaches the limit; later presses stop at the first check of
    // convertHokkaidoPoint.
    if (List1->count() >= core::maxListRows)
        platform::msgBox("制限点数 32,000点に達しました。", platform::MsgButtons::Ok, platform::MsgIcon::None,
                         core::appTitle);
}

void frmD::takeZoneOrigin()
{
    const std::string item = host().zoneListText();
    core::zoneOriginLat = zoneItemLatitude(item);
    core::zoneOriginLon = zoneItemLongitude(item);
}
