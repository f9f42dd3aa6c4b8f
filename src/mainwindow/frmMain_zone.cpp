// Choosing the zone by the zone list or by the numbers on the zone map, and the text panel over the
// point list that shows the zone's area or the parameter file's details.
#include "mainwindow/frmMain.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/par_panel_text.h"
#include "widgets/twips.h"
#include "mainwindow/data/zone_table.h"
#include "runtime/format.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainwindow;
using namespace widgets;

namespace {
constexpr int detailRecords = 14;  // grid records listed under the header of a TKY2JGD file

void setForeground(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
}  // namespace

void frmMain::keiset()
{
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    // Every zone label is first reset to the normal button colour, so only the current zone ends
    // up blue; the range check skips the highlight when zoneNo is 0 or above zoneCount.
    for (QLabel* lb : Label15) setForeground(lb, buttonText);
    if (core::zoneNo >= 1 && core::zoneNo <= zoneCount)
        setForeground(Label15[static_cast<size_t>(core::zoneNo - 1)], QColor(0, 0, 255));

    std::string area;
    // A zone number with no table entry leaves the marker where it was and clears the area text,
    // since area stays empty.
    if (const ZoneEntry* zone = zoneEntry(core::zoneNo)) {
        Label14->move(Image1->x() + px(zone->markerLeft), Image1->y() + px(zone->markerTop));
        Label14->raise();
        area = zone->area;
    }
    const std::string item = s(cmbPara->currentText());
    // The origin comes from the list's current text, not from the zone entry, so the list must
    // already show the zone being set.
    core::zoneOriginLat = zoneItemLatitude(item);
    core::zoneOriginLon = zoneItemLongitude(item);
    saveKey("Kei", std::to_string(core::zoneNo));
    Label13->setText(q(area));
}

void frmMain::selectZoneFromList()
{
    // List indices start at 0 and zone numbers at 1, so index 3 selects zone 4.
    core::zoneNo = static_cast<int16_t>(cmbPara->currentIndex() + 1);
    keiset();
}

void frmMain::selectZoneOnMap(int index)
{
    // latitude/longitude to latitude/longitude needs no zone: the list is disabled then
    if (!cmbPara->isEnabled()) return;
    // The list is moved before keiset runs, because keiset reads the origin from the list's
    // current text.
    cmbPara->setCurrentIndex(index);
    core::zoneNo = static_cast<int16_t>(index + 1);
    keiset();
}

void frmMain::showTextPanel()
{
    // Sizes follow the window's outer size in twips: with W = 12000 the frame is 11685 wide and
    // the label inside it 11415.
    const double W = outerWidthTwips(), H = outerHeightTwips();
    setWidthTwips(Frame11, W - 315);
    setHeightTwips(Frame11, H - 5595);
    setWidthTwips(Label13, W - 585);
    setHeightTwips(Label13, H - 5955);
    setLeft(Frame11, 120);
    setTop(Frame11, 4590);
    Frame11->show();
    Frame11->raise();
}

void frmMain::toggleZoneAreaPanel()
{
    if (Check4->isChecked()) {
        // The two panels share Frame11, so turning this one on clears the parameter-detail box.
        Check1->setChecked(false);
        keiset();
        showTextPanel();
    } else {
        Frame11->hide();
        focusPointName();
    }
}

void frmMain::toggleParDetailPanel()
{
    if (!Check1->isChecked()) {
        Frame11->hide();
        focusPointName();
        return;
    }
    Check4->setChecked(false);
    // This is a reference, so the placeholder written below stays as the first header line until a
    // file is loaded.
    std::string& line1 = core::parHeader[1];
    if (line1.empty()) {
        line1 = noParFileText;
        Label13->setText(q(line1));
    }
    // rfind from position 0 tests only whether the line starts with the prefix.
    if (line1.rfind("JGD2000-TokyoDatum", 0) == 0) {
        std::string text = line1 + "\r\n" + core::parHeader[2] + "\r\n";
        // Records are read from index 1 to 14; index 0 is not listed.
        for (int i = 1; i <= detailRecords; ++i) {
            text += std::to_string(core::parMesh[i]) + "  " + rt::formatNumber(core::parDB[i], "0.00000") + "  " +
                    rt::formatNumber(core::parDL[i], "0.00000") + "\r\n";
        }
        Label13->setText(q(text).replace("\r\n", "\n"));
    } else if (line1.rfind("for PatchJGD", 0) == 0) {
        std::string text;
        // The first 16 header lines are joined with newlines, without a leading break.
        for (int i = 1; i <= 16; ++i) text += (i > 1 ? "\n" : "") + core::parHeader[i];
        Label13->setText(q(text));
    }
    showTextPanel();
}

void frmMain::closeTextPanel()
{
    Check1->setChecked(false);
    Check4->setChecked(false);
    focusPointName();
}
