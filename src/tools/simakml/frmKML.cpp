/*
 * Builds the converter window on the tool host with one exit button, whose click closes the
 * window.
 */
#include "tools/simakml/frmKML.h"

#include "mainwindow/twips.h"

#include <QPushButton>

using mainwindow::place;

frmKML::frmKML(tools::ToolHost& host)
    : ToolWindow(host, "SIMA→KML コンバータ", "メイン画面に戻ります。よろしいですか？", "SIMA→KMLコンバータ")
{
    setObjectName("frmKML");
    Command2 = new QPushButton("終了(&X)", this);
    place(Command2, 120, 7920, 1200, 375);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}
