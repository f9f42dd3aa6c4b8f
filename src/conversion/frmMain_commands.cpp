// "変換(&A)", "訂正(&B)" and "削除(&C)": the guards before a conversion (parameter file, full list,
// selection, confirmation), the mode the conversion reads, and the lock of the settings kept in step with
// whether the list holds rows.
#include "mainwindow/frmMain.h"

#include "conversion/conversion_state.h"
#include "core/point_list_row.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "platform/platform.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using core::ConversionKind;

namespace {

const char* const listFullMessage =
    "ﾘｽﾄの行数が上限(32000行)に達しているため、これ以上追加できません。\r\n"
    "「削除」または「初期化」で行を減らしてから変換してください。";

bool confirm(const char* question)
{
    return platform::msgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Question, "確認") ==
           platform::MsgResult::Yes;
}

// The datum change needs a datum-change parameter file unless every point goes by the 3-parameter shift.
bool parameterFileReady(const frmMain& w)
{
    if (core::datumParAvailable(w.conversionKind(), w.datumMethod())) return true;
    core::showDatumParMissing();
    return false;
}

void runConversion(frmMain& w)
{
    switch (w.conversionKind()) {
    case ConversionKind::DatumChange: w.keisan1(); break;
    case ConversionKind::CrustalCorrection: w.keisan2(); break;
    case ConversionKind::PlaneGeographic: w.keisan3(); break;
    case ConversionKind::FormatConversion: break;
    }
}

}  // namespace

void frmMain::convertNewPoint()
{
    if (!parameterFileReady(*this)) return;
    if (List1->count() >= core::maxListRows) {
        platform::msgBox(listFullMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, core::appTitle);
        return;
    }
    clear1();
    conversion::correctionMode = 0;
    core::batchMode = 0;
    runConversion(*this);
    if (List1->count() > 0) kankyou3();
    Command14->setEnabled(false);
}

void frmMain::correctSelectedPoint()
{
    if (selectedRow() < 0) return;
    if (!parameterFileReady(*this)) return;
    if (!confirm("選択した行を訂正してもよろしいですか？")) return;
    clear1();
    conversion::correctionMode = 1;
    core::batchMode = 0;
    runConversion(*this);
}

void frmMain::deleteSelectedPoint()
{
    const int row = selectedRow();
    if (row < 0) return;
    if (confirm("選択した行を削除してもよろしいですか？")) {
        {
            // nothing is selected after a deletion, and the boxes keep what they show
            const QSignalBlocker blocker(List1);
            delete List1->takeItem(row);
            List1->clearSelection();
            List1->setCurrentRow(-1);
        }
        if (List1->count() > 0) {
            Label10[25]->setText(QString("全 %1 行").arg(List1->count()));
        } else {
            Label10[25]->clear();
            unlockMainForm();
            Command14->setEnabled(true);
        }
    }
    clear1();
}
