/*
 * Builds the geoid height tool's fixed-size window, laid out in twips, with one button whose click
 * closes it.
 */
#include "tools/height/frmG.h"

#include "mainwindow/twips.h"

#include <QPushButton>

using mainwindow::place;

frmG::frmG(tools::ToolHost& host) : ToolWindow(host, "ジオイド高の計算", "終了してもよろしいですか？", "ジオイド高の計算")
{
    setObjectName("frmG");
    setFixedSize(mainwindow::px(11910), mainwindow::px(8520));
    Command3 = new QPushButton("戻る(&H)", this);
    place(Command3, 3960, 7800, 855, 370);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}
