/*
 * Builds the Hokkaido tool's window with its one button, 戻る, which closes it; leaving puts the
 * main window's parameter file back into the grid.
 */
#include "tools/hokkaido/frmD.h"

#include "core/parfile.h"
#include "mainwindow/twips.h"

#include <QPushButton>

using mainwindow::place;

frmD::frmD(tools::ToolHost& host) : ToolWindow(host, "道庁座標変換", "終了してもよろしいですか？", "道庁座標変換")
{
    setObjectName("frmD");
    Command7 = new QPushButton("戻る(&F)", this);
    place(Command7, 10680, 1800, 1095, 375);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
}

void frmD::leaving() { host().restoreMainParFile(core::parPath); }
