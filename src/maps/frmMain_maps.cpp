// The online-map panel of the main window: registering and deleting the user's map records (kept in
// "map3.dat"), taking the current point into the panel, building the page address, handing it to the
// browser, and closing the panel.
#include "mainwindow/frmMain.h"

#include "batch/online_map.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/input_boxes.h"
#include "mainwindow/data/map_record.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace mainwindow;
using namespace widgets;
using batch::PointRow;

namespace {

// Written into the minute-mark and second-mark lines of a record registered in degree notation, in
// place of the two boxes that notation does not use.
const QString noMark = "×";

// Shown by openOnlineMap when batch::currentPointTaking refuses the chosen map for the datum of
// the current results; the point boxes are left untouched.
const char* const worldMapRefusal = "この地図は世界測地系の設定になっています。\r\n日本測地系の成果では表示できません";
const char* const japanMapRefusal = "この地図は日本測地系の設定になっています。\r\n世界測地系の成果では表示できません";
// Shown when batch::buildMapAddress gives no address for the texts in mapB and mapL.
const char* const badAddressMessage = "緯度・経度が不正です。URLを生成できませんでした。";
// Shown when platform::openUrl fails. By then openOnlineMap has already put the address on the
// clipboard, so the text can point the user there.
const char* const browserFailedMessage =
    "ブラウザにURLを渡せません。\r\nクリップボードにURLを転送しましたので\r\n貼り付けてご利用ください。";

}  // namespace

// Wires the panel's buttons and the point list's double-click to the handlers below, then sets
// where Enter moves the focus from each box of the panel.
void frmMain::connectMapHandlers()
{
    connect(Command11[0], &QPushButton::clicked, this, [this] { registerMapRecord(); });
    connect(Command11[1], &QPushButton::clicked, this, [this] { deleteMapRecord(); });
    connect(Command16, &QPushButton::clicked, this, [this] { openMapPanel(); });
    connect(Command8[1], &QPushButton::clicked, this, [this] { openOnlineMap(); });
    connect(Command8[2], &QPushButton::clicked, this, [this] { closeMapPanel(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { takePointToMap(); });

    using widgets::InputBoxes;
    // The chain runs through the record's fields, then the name box, then the register button. The
    // two point boxes lead to the button that opens the map.
    auto* boxes = new InputBoxes(this);
    boxes->add(Text3[0], {.enter = [this] { return Text3[1]; }});
    boxes->add(Text3[1], {.enter = [this] { return Text3[2]; }});
    boxes->add(Text3[2], {.enter = [this] { return Text3[3]; }});
    // The target is asked for at the key press, so the minute and second boxes are skipped
    // whenever they are hidden at that moment.
    boxes->add(Text3[3], {.enter = [this]() -> QWidget* { return Text3[4]->isHidden() ? Text3[6] : Text3[4]; }});
    boxes->add(Text3[4], {.enter = [this] { return Text3[5]; }});
    boxes->add(Text3[5], {.enter = [this] { return Text3[6]; }});
    boxes->add(Text3[6], {.enter = [this] { return Text9; }});
    // Text3[7] shows the address built by openOnlineMap; Enter there moves nowhere.
    boxes->add(Text3[7], {.enter = InputBoxes::nowhere()});
    boxes->add(Text9, {.enter = [this] { return Command11[0]; }});
    // The two point boxes are also filled from code by fillMapBoxes, so their length limit is set
    // to bind typing only.
    boxes->add(mapB, {.enter = [this] { return mapL; }, .limitTypingOnly = true});
    boxes->add(mapL, {.enter = [this] { return Command8[1]; }, .limitTypingOnly = true});
}

// ------------------------------------------------------------------------------- records

bool frmMain::writeMapStore(const QStringList& store)
{
    // The first mapRecordLines entries of a store are the built-in record (combo index 0, which
    // deleteMapRecord never removes), so writing starts after them.
    const std::string path = rt::joinPath(programFolder_, mapFileName);
    try {
        // When only the built-in record is left and no tail was kept, the file is removed rather
        // than left empty.
        if (store.size() <= mapRecordLines && mapStoreTail_.isEmpty()) {
            rt::removeIfPresent(path);
            return true;
        }
        // Any rt::RuntimeError from opening, writing a line or committing ends in the catch. The
        // catch reports the failure and returns false, and callers leave List2 and Combo1 as they
        // were.
        rt::ReplacingFileWriter out(path);
        for (qsizetype i = mapRecordLines; i < store.size(); ++i) out.writeLine(s(store[i]));
        // mapStoreTail_ is written back after the records, so that text survives every save.
        for (const QString& line : mapStoreTail_) out.writeLine(s(line));  // the user's, as they were
        out.commit();
        return true;
    } catch (const rt::RuntimeError& e) {
        core::showSaveFailed(path, e.description());
        return false;
    }
}

void frmMain::registerMapRecord()
{
    // a field is one line of map3.dat: a line break pasted into a box would spread it over two
    const auto field = [](const QLineEdit* box) { return QString(box->text()).remove('\r').remove('\n'); };
    // While mapStoreUnread is set the store is not rewritten, and no question is asked.
    if (refuseUnreadStore(mapStoreUnread, "地図データ", mapFileName)) return;
    // Kept because adding the new entry moves the selection; it is restored at the end.
    const QString chosenName = Combo1->currentText();
    // The name is checked after line breaks are removed, so a name made only of pasted line breaks
    // counts as empty.
    if (field(Text9).isEmpty()) {
        platform::msgBox("名称を入力してください。", platform::MsgButtons::Ok, platform::MsgIcon::Information, "エラー");
        Text9->setFocus();
        return;
    }
    if (platform::msgBox("地図データに記憶しますか？", platform::MsgButtons::OkCancel, platform::MsgIcon::Question,
                         "確認") != platform::MsgResult::Ok)
        return;

    // The minute label decides the notation: anything other than the minute mark means degree
    // notation, and noMark is then stored for the minute and second marks.
    const bool degreeNotation = lblMapMinute->text() != "分";
    // List2 is copied so it changes only after the file write succeeds.
    QStringList store = List2;
    store << field(Text9) << (Check5[0]->isChecked() ? "EN" : "NE");
    for (size_t i = 0; i < 4; ++i) store << field(Text3[i]);
    if (degreeNotation)
        store << noMark << noMark;
    else
        store << field(Text3[4]) << field(Text3[5]);
    store << field(Text3[6]) << (Option8[0]->isChecked() ? "世界測地系" : "日本測地系");
    // the file first: a record that could not be stored is not listed as if it were
    if (!writeMapStore(store)) return;
    List2 = store;
    Combo1->addItem(store[store.size() - mapRecordLines]);

    // The combo jumps to the new entry and then back to the earlier choice. If that name is not
    // found (for example an empty text), the new record stays chosen. With duplicate names,
    // findText returns the first match.
    Combo1->setCurrentIndex(Combo1->count() - 1);
    const int previous = Combo1->findText(chosenName, Qt::MatchExactly);
    if (previous >= 0) Combo1->setCurrentIndex(previous);
    // The index that ends up chosen is saved under the key "map".
    saveKey("map", std::to_string(Combo1->currentIndex()));
}

void frmMain::deleteMapRecord()
{
    const int k = Combo1->currentIndex();
    // Index 0 (the built-in record) and -1 (nothing chosen) are never deleted.
    if (k < 1) return;
    if (refuseUnreadStore(mapStoreUnread, "地図データ", mapFileName)) return;
    if (platform::msgBox("地図データから削除しますか？", platform::MsgButtons::OkCancel, platform::MsgIcon::Question,
                         "確認") != platform::MsgResult::Ok)
        return;
    QStringList store = List2;
    // Record k starts at k * mapRecordLines. The count is clipped to what remains, so a short last
    // record loses only its own lines: with records of 10 lines and a 25-line store, k = 2 removes
    // 5.
    store.remove(qsizetype(k) * mapRecordLines, std::min<qsizetype>(mapRecordLines, store.size() - qsizetype(k) * mapRecordLines));
    if (!writeMapStore(store)) return;
    List2 = store;
    {
        // Setting the index to -1 while signals are blocked makes the setCurrentIndex(0) below a
        // real change. That change fires once and only after the item is gone, whatever index
        // removeItem left behind.
        const QSignalBlocker blocker(Combo1);  // the built-in record is chosen below, once
        Combo1->removeItem(k);
        Combo1->setCurrentIndex(-1);
    }
    // Only the seven record fields are cleared; the last address in Text3[7] stays.
    for (size_t i = 0; i < 7; ++i) Text3[i]->clear();
    Combo1->setCurrentIndex(0);
}

// ------------------------------------------------------------------------------- the panel

void frmMain::showMapPanel()
{
    // The option frames are hidden and their button is disabled while the map panel is shown.
    // closeMapPanel enables the button again.
    Frame8->hide();
    Frame21->hide();
    Command7->setText("ｵﾌﾟｼｮﾝ(&H)");
    Command7->setEnabled(false);
    setLeft(Frame16, 120);
    setTop(Frame16, 0);
    Frame16->show();
    Frame16->raise();
}

void frmMain::fillMapBoxes(int rowValue, bool emptyZero)
{
    // A rowValue of PointRow::None, or a plane-to-plane route, leaves lat and lon empty, and the
    // boxes then get whatever toMapDdmmss makes of an empty text.
    const auto row = static_cast<PointRow>(rowValue);
    const core::CoordinateRoute route = coordinateRoute();
    QString lat, lon;
    if (row != PointRow::None && route != core::CoordinateRoute::XyToXy) {
        // Routes that start from latitude and longitude take the upper row from the typed boxes
        // txtX/txtY and the lower row from Label10[4..5]. Other routes take Label10[0..1] and
        // Label10[6..7].
        const bool typed = route == core::CoordinateRoute::BlToBlAndXy || route == core::CoordinateRoute::BlToBl;
        if (row == PointRow::Upper) {
            lat = typed ? txtX->text() : Label10[0]->text();
            lon = typed ? txtY->text() : Label10[1]->text();
        } else {
            lat = typed ? Label10[4]->text() : Label10[6]->text();
            lon = typed ? Label10[5]->text() : Label10[7]->text();
        }
    }
    // PointRow::None borrows the lower row's notation, only to format the empty texts.
    const int notation = batch::rowNotation(row == PointRow::None ? PointRow::Lower : row, conversionKind(), route,
                                            core::inBlFormat, core::outBlFormat);
    mapB->setText(q(batch::toMapDdmmss(s(lat), notation)));
    mapL->setText(q(batch::toMapDdmmss(s(lon), notation)));
    // With emptyZero, either value reading "0.00000" clears both boxes, so the panel opens empty
    // instead of at zero. openOnlineMap passes false and keeps the zeros.
    if (emptyZero && (mapB->text() == "0.00000" || mapL->text() == "0.00000")) {
        mapB->clear();
        mapL->clear();
    }
}

void frmMain::takePointToMap()
{
    // A plane-to-plane route has no latitude and longitude to hand over.
    if (coordinateRoute() == core::CoordinateRoute::XyToXy) return;
    // When mapReady is 0, the call only sets it to 1 and opens nothing; later calls open the
    // panel.
    if (mapReady == 0) {
        mapReady = 1;
        return;
    }
    showMapPanel();
    kankyou4();
    // The row handed over depends on the conversion kind, the inverse box and whether the
    // Japan-datum map is chosen.
    const PointRow row = batch::handOverRow(conversionKind(), chkInv->isChecked(), Option8[1]->isChecked());
    fillMapBoxes(static_cast<int>(row), true);
    mapB->setFocus();
}

void frmMain::openMapPanel()
{
    showMapPanel();
    // For plane-to-geographic conversions the latitude and longitude stand in the upper row;
    // otherwise they stand in the lower row.
    const PointRow row =
        conversionKind() == core::ConversionKind::PlaneGeographic ? PointRow::Upper : PointRow::Lower;
    fillMapBoxes(static_cast<int>(row), true);
    mapB->setFocus();
}

void frmMain::openOnlineMap()
{
    const bool japanMap = Option8[1]->isChecked();
    const core::ConversionKind kind = conversionKind();
    // The plane datum is Tokyo when optWork[4] is checked, otherwise JGD2000. Together with the
    // map's datum, it decides whether the current point can be shown.
    const auto planeDatum = optWork[4]->isChecked() ? core::PlaneDatum::Tokyo : core::PlaneDatum::Jgd2000;
    const batch::PointTaking taking = batch::currentPointTaking(kind, planeDatum, chkInv->isChecked(), japanMap);
    if (taking.refusal == batch::MapRefusal::WorldOnly) {
        platform::msgBox(worldMapRefusal, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return;
    }
    if (taking.refusal == batch::MapRefusal::JapanOnly) {
        platform::msgBox(japanMapRefusal, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return;
    }
    // The boxes are refreshed from the current result, keeping zeros, so the address uses the same
    // point the user sees.
    if (taking.row != PointRow::None) fillMapBoxes(static_cast<int>(taking.row), false);

    // The clipboard is cleared first, so a failed build leaves no earlier address there.
    platform::clearClipboard();
    batch::MapAddressParts parts;
    parts.urlHead = s(Text3[0]->text());
    parts.urlMiddle = s(Text3[1]->text());
    parts.urlTail = s(Text3[2]->text());
    parts.degreeMark = s(Text3[3]->text());
    parts.minuteMark = s(Text3[4]->text());
    parts.secondMark = s(Text3[5]->text());
    parts.decimals = s(Text3[6]->text());
    parts.longitudeFirst = Check5[0]->isChecked();
    parts.degreeNotation = Check5[1]->isChecked();
    // The address is built from the chosen record's fields and the raw box texts, and is empty
    // when the latitude or longitude cannot be read.
    const std::optional<batch::MapAddress> address = batch::buildMapAddress(parts, s(mapB->text()), s(mapL->text()));
    if (!address) {
        platform::msgBox(badAddressMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        return;
    }
    // The address is shown and copied before the question, so it stays available after a No or a
    // browser failure.
    Text3[7]->setText(q(address->address));
    platform::setClipboardText(address->address);

    const std::string question = "「" + s(Combo1->currentText()) + "」にアクセスしますか？\r\n　緯度=" +
                                 address->latitudeText + "\r\n　経度=" + address->longitudeText +
                                 "\r\nＵＲＬはクリップボードに転送してあります。";
    if (platform::msgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                         "インターネットに接続") != platform::MsgResult::Yes)
        return;
    // The browser gets address->url, which is a separate field from the copied address->address.
    if (!platform::openUrl(address->url)) platform::msgBox(browserFailedMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
}

void frmMain::closeMapPanel()
{
    Frame16->hide();
    // Command7 is enabled again here after showMapPanel disabled it.
    kankyou5();
    Command7->setEnabled(true);
    // The input frames are re-enabled only when the point list is empty.
    if (List1->count() == 0)
        for (QWidget* frame : std::initializer_list<QWidget*>{Frame3, Frame7, Frame9, Frame10, Frame13}) frame->setEnabled(true);
}
