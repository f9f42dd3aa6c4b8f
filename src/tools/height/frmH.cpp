/*
 * Builds the elevation correction window and registers it as the core's height tool view, so the
 * core reads the direction box through reverseChecked. leaving() resets core::elevationMode and
 * has the host restore the previous parameter file.
 */
#include "tools/height/frmH.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/twips.h"

#include <QCheckBox>
#include <QPushButton>

using mainwindow::place;

frmH::frmH(tools::ToolHost& host) : ToolWindow(host, "標高補正", "終了してもよろしいですか？", "標高補正")
{
    setObjectName("frmH");
    Command7 = new QPushButton("戻る(&F)", this);
    place(Command7, 6720, 120, 1215, 375);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
    Check1 = new QCheckBox("逆方向の変換", this);
    place(Check1, 6480, 1160, 1455, 255);
    core::setHeightToolView(this);
}

frmH::~frmH()
{
    // Clears the registration only if another window has not replaced this one since.
    if (core::heightToolView() == this) core::setHeightToolView(nullptr);
}

bool frmH::reverseChecked() const { return Check1->isChecked(); }

void frmH::leaving()
{
    core::elevationMode = 0;
    host().restoreMainParFile(core::parPathPrev);
}
