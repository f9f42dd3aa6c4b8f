/*
 * Opens a tool window holding only a back button. While it is open, the main window's save format
 * is forced to space-separated text, and leaving gives the earlier format back.
 */
#include "tools/accuracy/frmK.h"

#include "core/batch_options.h"
#include "mainwindow/twips.h"
#include "platform/platform.h"

#include <QPushButton>

using mainwindow::place;

frmK::frmK(tools::ToolHost& host)
    : ToolWindow(host, "座標変換プログラムを利用した座標変換精度管理表", "終了してもよろしいですか？", "精度管理表")
{
    setObjectName("frmK");
    Command1[4] = new QPushButton("戻る(&B)", this);
    place(Command1[4], 10560, 120, 1200, 375);
    connect(Command1[4], &QPushButton::clicked, this, &QWidget::close);
    // the listing the table reads back has the layout of space-separated text
    previousSaveFormat_ = host.forceSaveFormat(static_cast<int>(core::SaveFormat::Space));
}

void frmK::leaving()
{
    platform::clearClipboard();
    // The value forceSaveFormat returned in the constructor.
    host().forceSaveFormat(previousSaveFormat_);
}
