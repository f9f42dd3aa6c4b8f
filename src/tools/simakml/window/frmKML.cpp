/*
 * Builds and runs the SIMA to KML converter window. It has a left column of row boxes and
 * commands, the point list, and panels for SIMA reading, search and point KML that lie over the
 * list. The PointTable member holds the rows. readSima fills it through SimaRowBuilder and
 * readSimaRows, while directConversion bypasses the table with sima2 and kml2 and hands the work
 * file to batch::writeUtf8Kml. projection_ follows the zone box through keiset, and rowBuilder
 * calls keiset again so that every read uses the zone shown.
 */
#include "tools/simakml/window/frmKML.h"

#include "batch/batch_driver.h"
#include "batch/kml_writer.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/input_boxes.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"
#include "tools/simakml/sima_points.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include <optional>

using widgets::caption;
using widgets::place;
using widgets::q;
using widgets::s;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// The public icon folder of the map service whose icon names the icon lists give.
const char* const defaultIconBase = "https://maps.google.com/mapfiles/ms/icons/";
// The settings section under which loadSettings and storeSettings keep their keys.
const char* const section = "Startup";
// The point table's row limit, which the 32,000-point messages and tooltips repeat.
constexpr size_t maxListRows = 32000;

// The window's smallest size and the table's margins, in twips.
constexpr double minWidth = 12000;
constexpr double minHeight = 7080;
// The list starts at tableLeft. Its size is the window's size less the two margins, both here and
// in resizeEvent.
constexpr double tableLeft = 4065;
constexpr double tableWidthMargin = 4185;
constexpr double tableHeightMargin = 720;

QStringList iconItems()
{
    // The first entry is "default". Every listed style then gets a four-character ".png" ending,
    // which kmlStyleName drops again to get the style name.
    QStringList items{"default"};
    for (const auto name : tools::simakml::kmlIconList) items << q(std::string(name) + ".png");
    return items;
}

QComboBox* iconBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // The box is editable, so an icon name that is not in the list can be typed.
    box->setEditable(true);
    box->addItems(iconItems());
    return box;
}

}  // namespace

frmKML::frmKML(tools::ToolHost& host)
    : ToolWindow(host, "SIMA→KML コンバータ", "\r\nメイン画面に戻ります。よろしいですか？", "SIMA→KMLコンバータ")
{
    setObjectName("frmKML");
    // The panels are built before connectBoxKeys runs, because it links boxes and buttons from the
    // left column and from the reading panel.
    buildLeftColumn();
    buildReadingPanel();
    buildSearchPanel();
    buildPointKmlPanel();
    buildParcelPanel();
    connectTable();
    connectBoxKeys();
    // Enter on a button that has the focus presses it, as Space does (the walk of the default boxes ends
    // on "設定記憶(&K)").
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    setMinimumSize(widgets::px(minWidth), widgets::px(minHeight));
    // Grows the window to at least its minimum size; a larger size is kept.
    resize(std::max(width(), widgets::px(minWidth)), std::max(height(), widgets::px(minHeight)));

    // Load: the zone list, the settings, the main window's zone.
    for (int zone = 1; zone <= tools::simakml::kmlZoneCount; ++zone)
        cmbKei->addItem(QString("%1系").arg(zone, 2, 10, QChar(' ')));
    // Connected after the items are added, so filling the empty box, which selects index 0, does
    // not call keiset yet.
    connect(cmbKei, &QComboBox::currentIndexChanged, this, [this] { keiset(); });
    loadSettings();
    // Zone numbers start at 1 and box indexes at 0, so zone 9 is index 8.
    cmbKei->setCurrentIndex(core::zoneNo - 1);
    // setCurrentIndex emits nothing when the index stays the same (for example zone 1 at index 0),
    // so keiset is also called directly.
    keiset();
}

void frmKML::buildLeftColumn()
{
    caption(this, "座標系", 120, 135, 600);
    cmbKei = new QComboBox(this);  // a list only: a typed text would select no zone
    place(cmbKei, 780, 90, 1200, 315);
    Command1 = new QPushButton("SIMA読込(&A)", this);
    place(Command1, 2100, 60, 1800, 375);
    connect(Command1, &QPushButton::clicked, this, &frmKML::openReadingPanel);

    // labels[0] is empty so that k runs from 1 to 8, like the indexes of Text2.
    const char* const labels[] = {"", "種別", "点名", "X座標", "Y座標", "備考1", "備考2", "緯度", "経度"};
    for (int k = 1; k <= 8; ++k) {
        // Rows are 360 twips apart starting at 540. Row 8 (longitude) is at 540 + 7 × 360 = 3060,
        // and the icon row follows at 3420.
        const double top = 540 + (k - 1) * 360;
        caption(this, labels[k], 120, top + 30, 700);
        Text2[k] = new QLineEdit(this);
        place(Text2[k], 1200, top, 2700, 315);
    }
    for (int k : {2, 3, 4}) Text2[k]->setToolTip("必須");
    // X, Y, latitude and longitude are shown but cannot be edited.
    for (int k : {3, 4, 7, 8}) Text2[k]->setEnabled(false);
    caption(this, "icon", 120, 540 + 8 * 360 + 30, 700);
    Combo1 = iconBox(this);
    place(Combo1, 1200, 540 + 8 * 360, 2700, 315);
    // Places Check1[1] to Check1[4] beside rows 1, 5, 6 and 9, which are the type, the two remarks
    // and the icon. Index 0 is unused.
    const int tickRows[] = {0, 1, 5, 6, 9};
    for (int i = 1; i <= 4; ++i) {
        Check1[i] = new QCheckBox("※", this);
        place(Check1[i], 780, 540 + (tickRows[i] - 1) * 360 + 15, 420, 285);
    }

    Command5 = new QPushButton("※ 一括更新(&B)", this);
    place(Command5, 120, 3840, 1260, 375);
    Command3 = new QPushButton("更新(&C)", this);
    place(Command3, 1440, 3840, 1200, 375);
    Command4 = new QPushButton("削除(&D)", this);
    place(Command4, 2700, 3840, 1200, 375);
    Command6 = new QPushButton("KML保存[ﾎﾟｲﾝﾄ](&E)", this);
    place(Command6, 120, 4380, 1860, 375);
    Command13 = new QPushButton("KML作成[区画](&F)", this);
    place(Command13, 2040, 4380, 1860, 375);
    Command7 = new QPushButton("検索(&F)", this);
    place(Command7, 120, 4860, 3780, 375);
    Command11 = new QPushButton("中間データ読込(&G)", this);
    place(Command11, 120, 5340, 1860, 375);
    Command10 = new QPushButton("中間データ保存(&H)", this);
    place(Command10, 2040, 5340, 1860, 375);
    Command2 = new QPushButton("終了(&X)", this);
    place(Command2, 120, 7920, 1200, 375);

    connect(Command5, &QPushButton::clicked, this, &frmKML::bulkUpdate);
    connect(Command3, &QPushButton::clicked, this, &frmKML::updateRow);
    connect(Command4, &QPushButton::clicked, this, &frmKML::deleteMarked);
    connect(Command6, &QPushButton::clicked, this, [this] {
        // The point KML panel opens only when there are rows. It hides the search panel and
        // disables its own button.
        if (table.empty()) return;
        Frame1->hide();
        showPanel(Frame6);
        Command6->setEnabled(false);
    });
    connect(Command13, &QPushButton::clicked, this, &frmKML::openParcelPanel);
    connect(Command7, &QPushButton::clicked, this, [this] {
        // The search panel opens only when the table has rows.
        if (!table.empty()) showPanel(Frame1);
    });
    connect(Command11, &QPushButton::clicked, this, &frmKML::loadTableFile);
    connect(Command10, &QPushButton::clicked, this, &frmKML::saveTableFile);
    connect(Command2, &QPushButton::clicked, this, &frmKML::back);

    List1 = new QListWidget(this);
    place(List1, tableLeft, 60, tools::toolWidthTwips - tableWidthMargin, tools::toolHeightTwips - tableHeightMargin);
    List1->setUniformItemSizes(true);
    List1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void frmKML::buildReadingPanel()
{
    // The reading panel has the list's left and top, so it covers the list.
    Frame5 = newPanel(tableLeft, 60, 7695, 7770);

    // Command9 is filled in the order of the spots, not their positions. Index 3 is the settings
    // button even though it sits left of the close button, and index 4 is the direct conversion.
    placeButtons(Command9.data(), Frame5,
                 {{"新規読込(&I)", 240, 240},
                  {"追加読込(&J)", 1920, 240},
                  {"閉じる(&L)", 5880, 240},
                  {"設定記憶(&K)", 3600, 240},
                  {"ダイレクト変換(&M)", 240, 6600}},
                 1620);
    Command9[0]->setToolTip("Max:32,000点");
    Command9[1]->setToolTip("Max:32,000点");
    Command9[3]->setToolTip("種別,備考１,備考２,icon,iconURL の設定を記憶します。");
    Command9[4]->setToolTip("点数制限はありません。");
    connect(Command9[0], &QPushButton::clicked, this, [this] { readSima(true); });
    connect(Command9[1], &QPushButton::clicked, this, [this] { readSima(false); });
    // Closing counts as a finished reading, so when the table has rows the first row is selected
    // and shown.
    connect(Command9[2], &QPushButton::clicked, this, [this] { endReadingPanel(true); });
    connect(Command9[3], &QPushButton::clicked, this, &frmKML::storeSettings);
    connect(Command9[4], &QPushButton::clicked, this, &frmKML::directConversion);

    caption(Frame5, "チェックした項目はSIMA読込時に自動入力されます。", 240, 840, 5400);
    const char* const defaults[] = {"種別", "備考１", "備考２", "icon"};
    for (int i = 0; i < 4; ++i) {
        Check2[i] = new QCheckBox(defaults[i], Frame5);
        Check2[i]->setChecked(true);
        place(Check2[i], 240, 1200 + i * 390, 1200, 300);
    }
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new QLineEdit(Frame5);
        place(Text1[i], 1500, 1200 + i * 390, 3600, 315);
    }
    Combo2 = iconBox(Frame5);
    place(Combo2, 1500, 1200 + 3 * 390, 3600, 315);
    lblIconUrl = caption(Frame5, "icon URL", 240, 2820, 1200);
    // A double click on this label restores the default icon base (eventFilter).
    lblIconUrl->installEventFilter(this);
    Text1[4] = new QLineEdit(Frame5);
    place(Text1[4], 1500, 2790, 5880, 315);
    caption(Frame5, "( iconURL は、KML保存のための設定 )", 1500, 3150, 5000);
    // The link prefixes live on a panel that nothing shows.
    auto* links = new QFrame(Frame5);
    // Text1[5] and Text1[6] are never shown, but loadSettings and storeSettings still load and
    // store them.
    links->hide();
    Text1[5] = new QLineEdit(links);
    Text1[6] = new QLineEdit(links);
    // A double click on remark 1 fills it with a dashed rule (eventFilter).
    Text1[1]->installEventFilter(this);

    caption(Frame5, "ダイレクト変換オプション", 240, 5760, 3000);
    Check7 = new QCheckBox("座標値を非表示にする。", Frame5);
    place(Check7, 240, 6060, 3000, 300);
    Check6 = new QCheckBox("作成後 Google Earth を起動する。", Frame5);
    place(Check6, 240, 7080, 3600, 300);
    connect(Check6, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            for (auto* box : Text10) box->clear();
    });

    caption(Frame5, "取込範囲の指定", 4200, 3600, 2000);
    caption(Frame5, "取り込みたい矩形領域の右上と\n左下の平面直角座標を指定して\nください。指定がない場合は、全点\n取り込みます。",
            4200, 5820, 3300, 1000);
    // The rectangle with a few points in it; the upper right corner's boxes above its right end, the
    // lower left corner's left of its lower end.
    auto* sketch = new QFrame(Frame5);
    sketch->setFrameShape(QFrame::Box);
    place(sketch, 4800, 4380, 1800, 900);
    const double dots[][2] = {{5040, 4500}, {5700, 4620}, {6240, 4500}, {5280, 4920}, {6000, 4980}};
    for (const auto& dot : dots) caption(Frame5, "・", dot[0], dot[1], 240);
    // The first two boxes are the upper-right X and Y, the last two the lower-left X and Y. Even
    // indexes are labelled X, matching the order that rowBuilder passes to fromBoxes.
    const double boxLefts[] = {6720, 6720, 3780, 3780};
    const double boxTops[] = {3660, 3990, 5040, 5400};
    for (int i = 0; i < 4; ++i) {
        caption(Frame5, i % 2 == 0 ? "X =" : "Y =", boxLefts[i] - 480, boxTops[i] + 30, 450);
        Text10[i] = new QLineEdit(Frame5);
        place(Text10[i], boxLefts[i], boxTops[i], 900, 315);
    }
}

void frmKML::connectBoxKeys()
{
    // Every box selects its whole text on entry; Enter walks each group's own sequence.
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    boxes->add(Text1[0], {.enter = InputBoxes::to(Text1[1])});
    boxes->add(Text1[1], {.enter = InputBoxes::to(Text1[2])});
    // Enter on remark 2 moves the focus to the settings button, and autoDefault lets a second
    // Enter press it.
    boxes->add(Text1[2], {.enter = InputBoxes::to(Command9[3])});
    // In the icon address and link-prefix boxes, Enter goes nowhere.
    for (int i : {4, 5, 6}) boxes->add(Text1[static_cast<size_t>(i)], {.enter = InputBoxes::nowhere()});
    // The rectangle boxes form a cycle: the fourth box leads back to the first, because (3 + 1) %
    // 4 is 0.
    for (size_t i = 0; i < Text10.size(); ++i)
        boxes->add(Text10[i], {.enter = InputBoxes::to(Text10[(i + 1) % Text10.size()])});
    boxes->add(Text2[1], {.enter = InputBoxes::to(Text2[2])});
    boxes->add(Text2[2], {.enter = InputBoxes::to(Text2[5])});  // past the shown-only X and Y
    boxes->add(Text2[5], {.enter = InputBoxes::to(Text2[6])});
    boxes->add(Text2[6], {.enter = InputBoxes::to(Combo1)});
    // The shown-only boxes are given no Enter target.
    for (int k : {3, 4, 7, 8}) boxes->add(Text2[static_cast<size_t>(k)], {.enter = InputBoxes::nowhere()});
}

void frmKML::placeButtons(QPushButton** buttons, QWidget* panel, std::initializer_list<ButtonSpot> spots,
                          double width)
{
    // The caller's array must hold one slot per spot. The pointer moves one slot for each button
    // made.
    for (const ButtonSpot& spot : spots) {
        *buttons = new QPushButton(spot.caption, panel);
        place(*buttons++, spot.left, spot.top, width, 375);
    }
}

QFrame* frmKML::newPanel(double left, double top, double width, double height)
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);  // what lies beneath does not show through
    place(panel, left, top, width, height);
    // Every panel starts hidden; showPanel shows it.
    panel->hide();
    return panel;
}

void frmKML::showPanel(QWidget* panel)
{
    panel->show();
    // Raising puts the panel above the list and any other panel that is shown.
    panel->raise();
}

void frmKML::loadSettings()
{
    // Missing keys fall back to empty texts, the "default" icon and the default icon base.
    const auto get = [](const char* key, const std::string& fallback) {
        return q(platform::getSetting(core::appTitle, section, key, fallback));
    };
    Text1[0]->setText(get("shubetsu", ""));
    Text1[1]->setText(get("bikou1", ""));
    Text1[2]->setText(get("bikou2", ""));
    Combo2->setEditText(get("icon", "default"));
    Text1[4]->setText(get("url", defaultIconBase));
    Text1[5]->setText(get("seikahyo", ""));
    Text1[6]->setText(get("tennoki", ""));
}

void frmKML::storeSettings()
{
    const auto put = [](const char* key, const QString& value) {
        platform::saveSetting(core::appTitle, section, key, s(value));
    };
    put("shubetsu", Text1[0]->text());
    put("bikou1", Text1[1]->text());
    put("bikou2", Text1[2]->text());
    // The icon's edit text is stored, so a typed name is kept as well as a chosen one.
    put("icon", Combo2->currentText());
    put("url", Text1[4]->text());
    put("seikahyo", Text1[5]->text());
    put("tennoki", Text1[6]->text());
}

void frmKML::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    // Clamped at 0 so that a window smaller than the margins gives no negative size.
    List1->resize(std::max(0, width() - widgets::px(tableWidthMargin)),
                  std::max(0, height() - widgets::px(tableHeightMargin)));
    Frame5->resize(List1->size());  // the reading panel covers the whole table
}

bool frmKML::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Text1[1]) {
            // Fills the box with 45 hyphens. Returning true keeps the box's own double-click
            // handling from running.
            Text1[1]->setText(QString(45, QChar('-')));
            return true;
        }
        if (watched == lblIconUrl) {
            Text1[4]->setText(defaultIconBase);
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmKML::keiset() { projection_.keiset(cmbKei->currentIndex()); }

void frmKML::tolv(const std::string& newX, const std::string& newY, std::string& newB, std::string& newL) const
{
    // The projection uses the zone from the last keiset call.
    projection_.tolv(newX, newY, newB, newL);
}

// ---- SIMA reading panel

void frmKML::setNineButtonsEnabled(bool enabled)
{
    // While the reading panel is open these nine commands are off. The exit button is not among
    // them.
    for (auto* b : {Command1, Command3, Command4, Command5, Command6, Command7, Command10, Command11, Command13})
        b->setEnabled(enabled);
}

void frmKML::openReadingPanel()
{
    showPanel(Frame5);
    Frame1->hide();
    Frame6->hide();
    setNineButtonsEnabled(false);
    Text1[0]->setFocus();
}

// Every exit from reading ends here, so the busy cursor is always reset and the nine buttons come
// back. Only a finished reading selects row 0 and puts the focus on the type box.
void frmKML::endReadingPanel(bool done)
{
    if (done) {
        if (!table.empty()) {
            List1->setCurrentRow(0);
            showRow(0);
        }
        Text2[1]->setFocus();
    }
    platform::current().setBusyCursor(false);
    Frame5->hide();
    setNineButtonsEnabled(true);
}

// The checks run in order: work folder, zone, full table. The full-table check tests the current
// rows, so it applies to a new read as well as an added one. A failed check leaves the panel open.
bool frmKML::readingChecksPass()
{
    if (!rt::folderExists(core::workFolder)) {
        platform::msgBox(core::workFolderMissingMessage(core::workFolder), MsgButtons::Ok, MsgIcon::Critical,
                         core::appTitle);
        return false;
    }
    if (cmbKei->currentIndex() < 0) {
        platform::msgBox("\r\n座標系が選択されていません。", MsgButtons::Ok, MsgIcon::Exclamation, "確認");
        return false;
    }
    if (table.size() >= maxListRows) {
        platform::msgBox("\r\n既に制限点数 32,000点 に達しています。\r\n追加読込はできません。", MsgButtons::Ok,
                         MsgIcon::Exclamation, "確認");
        return false;
    }
    return true;
}

bool frmKML::chooseSimaFile()
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "SIMAﾌｧｲﾙ読込";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim";
    dialog.filterIndex = 1;
    // A cancelled dialog returns false and leaves infilename as it was.
    if (!platform::showOpen(dialog)) return false;
    infilename = dialog.fileName;
    return true;
}

tools::simakml::SimaRowBuilder frmKML::rowBuilder()
{
    // Brings projection_ up to date with the zone box before the builder takes it by reference.
    keiset();
    tools::simakml::AutoInput input;
    // An unticked box leaves its field empty in every row read.
    if (Check2[0]->isChecked()) input.type = s(Text1[0]->text());
    if (Check2[1]->isChecked()) input.remark1 = s(Text1[1]->text());
    if (Check2[2]->isChecked()) input.remark2 = s(Text1[2]->text());
    if (Check2[3]->isChecked()) input.icon = s(Combo2->currentText());
    return {projection_,
            tools::simakml::ReadRectangle::fromBoxes(s(Text10[0]->text()), s(Text10[1]->text()), s(Text10[2]->text()),
                                                     s(Text10[3]->text())),
            input};
}

void frmKML::readSima(bool replace)
{
    if (!readingChecksPass()) return;
    if (!chooseSimaFile()) {
        endReadingPanel(false);
        return;
    }
    // an error that none of the handlers below catches ends the reading as a failed one
    const rt::UndoOnEscape abandon([this] {
        // the panel and the pointer first, which need no memory; then the rows read before the error
        endReadingPanel(false);
        showTable();
    });
    platform::current().setBusyCursor(true);
    bool full = false;
    std::optional<rt::RuntimeError> failure;
    try {
        // a bound too large, or a file that cannot be opened, raises before the table is cleared
        const tools::simakml::SimaRowBuilder builder = rowBuilder();
        rt::TextFileReader in(infilename, rt::FileOrigin::Outside);
        // A new read clears the table only once the file is open. An added read appends after the
        // present rows.
        if (replace) table.rows.clear();
        // Each appended row starts unmarked.
        full = tools::simakml::readSimaRows(in, builder, table.size(), maxListRows,
                                     [this](std::string&& row) { table.rows.push_back({std::move(row), false}); });
    } catch (const rt::RuntimeError& e) {
        failure = e;
    }
    showTable();  // the rows read before a failure stay
    platform::current().setBusyCursor(false);
    if (failure)
        reportFailure(*failure);
    else if (full)
        platform::msgBox("制限点数 32,000点 に達しました。\r\n以下の行は読み込むことができません。", MsgButtons::Ok,
                         MsgIcon::Information, core::appTitle);
    // Scrolls to the end so the last rows read are in view.
    if (List1->count() > 0) List1->scrollToBottom();
    // A failure ends the panel without selecting row 0; a success selects it and moves the focus
    // to the type box.
    endReadingPanel(!failure);
}

void frmKML::directConversion()
{
    // The rows never enter the table, so neither the 32,000-point limit nor the other reading
    // checks run here.
    if (!chooseSimaFile()) {
        endReadingPanel(false);
        return;
    }
    // Refuses a SIMA file that is itself a work file of this session.
    if (core::isSessionWorkFile(infilename)) {  // the conversion empties it before reading
        batch::showMessage(batch::workFileInputMessage());
        endReadingPanel(false);
        return;
    }
    std::string temp, work;
    const auto dropWorkFiles = [&] {
        // Only paths already assigned are removed, so an error before they are set removes
        // nothing.
        if (!temp.empty()) rt::removeIfPresentQuietly(temp);
        if (!work.empty()) rt::removeIfPresentQuietly(work);
    };
    // an error that none of the handlers below catches ends the conversion as a failed one
    const rt::UndoOnEscape abandon([&] {
        endReadingPanel(false);
        dropWorkFiles();
    });
    platform::current().setBusyCursor(true);
    try {
        temp = core::workFilePath("temp");
        work = kmlWorkPath();
        // The zone and the rectangle are read from the boxes at this moment through rowBuilder.
        tools::simakml::sima2(infilename, rowBuilder(), temp);
        // kml2 deletes the temp file itself, and the quiet removals later tolerate a file that is
        // already gone.
        const size_t leftOut = tools::simakml::kml2(temp, work, s(Combo2->currentText()), pointKmlOptions(Check7->isChecked()));
        platform::current().setBusyCursor(false);
        reportLeftOutRows(leftOut);
        // outfilename changes only when writeUtf8Kml returns a saved path. The tick decides
        // whether the viewer is started after saving.
        if (const auto saved = batch::writeUtf8Kml(work, "", Check6->isChecked())) outfilename = *saved;
    } catch (const rt::RuntimeError& e) {
        platform::current().setBusyCursor(false);
        dropWorkFiles();
        reportFailure(e);
        endReadingPanel(false);
        return;
    }
    // The work files are removed after the document has been delivered, on success as well.
    dropWorkFiles();
    endReadingPanel(true);
}

void frmKML::reportFailure(const rt::RuntimeError& error)
{
    // Every failure is reported through the shared work-folder error message, with the error's
    // number and description.
    core::showWorkFolderError(error.number(), core::errNumberMessage(error.description(), error.number()));
}

// ---- leaving

void frmKML::back()
{
    // A non-empty table asks for confirmation first; an empty one leaves at once.
    if (!table.empty() && platform::msgBox("メイン画面に戻ります。よろしいですか？", MsgButtons::YesNo,
                                           MsgIcon::Question, "SIMA→KMLコンバータ") != MsgResult::Yes)
        return;
    leave();
}
