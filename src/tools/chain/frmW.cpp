#include "tools/chain/frmW.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/twips.h"
#include "platform/platform.h"

#include <QPushButton>

using mainwindow::place;

frmW::frmW(tools::ToolHost& host)
    : ToolWindow(host, "日本測地系⇒世界測地系(地殻変動前)⇒世界測地系(地殻変動後)", "終了してもよろしいですか？",
                 "測地系変換＋地殻変動補正")
{
    setObjectName("frmW");
    Command6 = new QPushButton("戻る(&E)", this);
    place(Command6, 5880, 480, 1335, 375);
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);

    par1Path = platform::getSetting(core::appTitle, "Startup", "Par1Full", "");
    par2Path = platform::getSetting(core::appTitle, "Startup", "Par2Full", "");
}

void frmW::leaving() { host().restoreMainParFile(core::parPath); }
