// What the grid code shows on the main window: the progress of a parameter-file load, its size, the
// label naming the file, the conversion kinds the file allows, and the bilinear detail panel.
#include "mainwindow/frmMain.h"

#include "widgets/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace mainwindow;
using namespace widgets;

// A negative maximum becomes 0. A value is clamped into 0..maximum, so 150 against a maximum of
// 100 shows 100; set the maximum before the value, or the value is clamped against the old
// maximum.
void frmMain::setProgressMax(int max) { ProgressBar1->setMaximum(std::max(0, max)); }
void frmMain::setProgressValue(int value) { ProgressBar1->setValue(std::clamp(value, 0, ProgressBar1->maximum())); }
void frmMain::setFileSizeCaption(const std::string& caption) { Check1->setText(q(caption)); }
void frmMain::clearPointList() { List1->clear(); }
void frmMain::hideBreakButton() { cmdBreak->hide(); }
void frmMain::setParFileCaption(const std::string& caption) { lblParFile->setText(q(caption)); }
void frmMain::setParFileToolTip(const std::string& toolTip) { lblParFile->setToolTip(q(toolTip)); }

// An index outside optWork is ignored without notice, here and in setWorkOptionEnabled.
void frmMain::selectWorkOption(int index)
{
    if (index >= 0 && index < static_cast<int>(optWork.size())) optWork[static_cast<size_t>(index)]->setChecked(true);
}

void frmMain::setWorkOptionEnabled(int index, bool enabled)
{
    if (index >= 0 && index < static_cast<int>(optWork.size())) optWork[static_cast<size_t>(index)]->setEnabled(enabled);
}

// Each corner fills three consecutive Label1 entries: mesh text, then its two values. The order is
// north, southWest, northEast, east, so northEast (c = 2) fills Label1[6], [7] and [8].
void frmMain::showBilinearDetail(const core::BilinearDetail& d)
{
    const core::BilinearCorner* corners[] = {&d.north, &d.southWest, &d.northEast, &d.east};
    for (size_t c = 0; c < 4; ++c) {
        Label1[c * 3]->setText(q(corners[c]->meshText));
        Label1[c * 3 + 1]->setText(q(corners[c]->value1));
        Label1[c * 3 + 2]->setText(q(corners[c]->value2));
    }
    lblBdata->setText(q(d.dB));
    lblLdata->setText(q(d.dL));
    // dB goes to Label20[6] and dL to Label20[4]; the indexes are not in caption order.
    Label20[6]->setText(q(d.dBCaption));
    Label20[4]->setText(q(d.dLCaption));
    lblDX->setText(q(d.lonSpacing));
    lblDY->setText(q(d.latSpacing));
    // The marker is placed with setLeft and setTop, in the units those take, straight from the
    // detail.
    setLeft(shp1, d.markerLeft);
    setTop(shp1, d.markerTop);
}
