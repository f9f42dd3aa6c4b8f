/*
 * Builds the coordinate geometry tool window, whose return button closes the window through
 * QWidget::close.
 */
#include "tools/cogo/frmC.h"

#include "mainwindow/twips.h"

#include <QPushButton>

using mainwindow::place;

frmC::frmC(tools::ToolHost& host) : ToolWindow(host, "座標計算", "終了してもよろしいですか？", "座標計算")
{
    setObjectName("frmC");
    Command6 = new QPushButton("戻る(&X)", this);
    place(Command6, 10560, 120, 1200, 375);
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);
}
