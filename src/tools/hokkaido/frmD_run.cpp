// The parameter files of the Hokkaido tool, its file runs and the way back to the main window.
#include "tools/hokkaido/frmD.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "mainwindow/twips.h"
#include "platform/platform.h"
#include "runtime/textfile.h"
#include "tools/par_files.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

using namespace mainwindow;

namespace {

const char* const datumNotSet = "測地系変換用のパラメータの設定がありません。";
const char* const crustalNotSet = "地殻変動補正用のパラメータの設定がありません。";
const char* const datumMissing = "測地系変換用のパラメータファイルがありません。";
const char* const crustalMissing = "地殻変動補正用のパラメータファイルがありません。";

// A chosen file that is no longer there: its path, a line end and the message.
bool fileThere(const std::string& path, const char* missing)
{
    if (rt::fileExists(path)) return true;
    platform::msgBox(path + "\r\n" + missing, platform::MsgButtons::Ok, platform::MsgIcon::Critical, core::appTitle);
    return false;
}

}  // namespace

bool frmD::prepareDatumParForPoint()
{
    if (Label5[0]->text().isEmpty()) {
        platform::msgBox(datumNotSet, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return false;
    }
    if (!fileThere(tools::par1Path, datumMissing)) return false;
    if (!Frame1->isEnabled()) return true;  // loaded by the list's first point
    // the loader yields to the event loop: nothing may be clicked or closed meanwhile
    setBusy(true);
    setEnabled(false);
    const bool loaded = tools::loadSlotParFile(tools::ParSlot::Datum);
    setEnabled(true);
    setBusy(false);
    return loaded;
}

void frmD::chooseHokkaidoDatumPar()
{
    if (tools::chooseParFile(tools::ParSlot::Datum)) showParLabels();
}

void frmD::chooseHokkaidoCrustalPar()
{
    if (tools::chooseParFile(tools::ParSlot::Crustal)) showParLabels();
}

void frmD::leaveHokkaidoTool()
{
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, "道庁座標変換") != platform::MsgResult::Yes)
        return;
    leave();
}

void frmD::leaving() { host().restoreMainParFile(core::parPath); }

void frmD::runHokkaidoFile() {}
void frmD::keisan2() {}
void frmD::keisan3() {}
void frmD::keisan5() {}
