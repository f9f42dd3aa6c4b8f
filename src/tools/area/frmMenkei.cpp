/*
 * Sets up the area window with a fixed size and a close button. While the window is open it forces
 * the main window's save format to space-separated text, and leaving() gives back the format saved
 * at construction.
 */
#include "tools/area/frmMenkei.h"

#include "core/batch_options.h"
#include "mainwindow/twips.h"

#include <QPushButton>

using mainwindow::place;

frmMenkei::frmMenkei(tools::ToolHost& host) : ToolWindow(host, "面積計算", "終了してもよろしいですか？", "面積計算")
{
    setObjectName("frmMenkei");
    setFixedSize(mainwindow::px(11910), mainwindow::px(8520));
    Command3[2] = new QPushButton("戻る(&C)", this);
    place(Command3[2], 10560, 120, 1200, 375);
    connect(Command3[2], &QPushButton::clicked, this, &QWidget::close);
    // the listing the calculation reads back has the layout of space-separated text
    previousSaveFormat_ = host.forceSaveFormat(static_cast<int>(core::SaveFormat::Space));
}

void frmMenkei::leaving() { host().forceSaveFormat(previousSaveFormat_); }
