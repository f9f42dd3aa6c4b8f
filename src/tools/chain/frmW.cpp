/*
 * Builds a bare chain tool window whose only button closes it. It reads the tools' parameter paths
 * on opening and reloads the main window's parameter file on leaving.
 */
#include "tools/chain/frmW.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/twips.h"
#include "tools/par_files.h"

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

    tools::readParPaths();
}

void frmW::leaving() { host().restoreMainParFile(core::parPath); }
