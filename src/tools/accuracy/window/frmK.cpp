// The accuracy control window: its controls, what it forces on the main window and gives back, the
// condition list, the input grid with and without a point list, erase, read and back.
#include "tools/accuracy/window/frmK.h"

#include "batch/file_engine.h"
#include "core/batch_options.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/input_boxes.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "output/page_print.h"
#include "output/print_settings.h"
#include "runtime/readers.h"
#include "runtime/undo_on_escape.h"
#include "tools/accuracy/accuracy_print.h"
#include "tools/accuracy/accuracy_reader.h"
#include "tools/condition_lines.h"

#include <algorithm>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using core::ConversionKind;
using widgets::place;
using widgets::q;

namespace {

// Window title of the tool, also the caption of the back confirmation.
constexpr const char* title = "精度管理表";
// A QString as a UTF-8 std::string, the form the accuracy functions take.
std::string s(const QString& text) { return text.toStdString(); }

// The window's layout in twips: the header fields in two rows, the table of three blocks under its two
// heading rows, the point list and the condition list side by side, the buttons, the bar along the
// bottom edge.
namespace frmk_layout {

// Fixed window size in twips; widgets::px turns it into pixels.
constexpr double windowWidth = 11910, windowHeight = 8520;
constexpr double headerLeft = 120, headerTop = 120, headerRowStep = 390, headerRowHeight = 300;
constexpr double headerColumnWidth = 2880, headerCaptionWidth = 1080, headerBoxWidth = 1740;
constexpr double headingTop = 960, headingRowHeight = 300;
constexpr double rowHeight = 330;  // one grid row; a block has four: X1, X2, Y1, Y2
// The table starts under both heading rows: 960 + 2 * 300 = 1560. With blocks of 4 * 330 = 1320 it
// ends at 1560 + 3 * 1320 = 5520.
constexpr double tableTop = headingTop + 2 * headingRowHeight;
constexpr double blockHeight = 4 * rowHeight;
constexpr double tableBottom = tableTop + 3 * blockHeight;
constexpr double cellInset = 30;  // boxes and cells keep clear of the rules

enum Column {
    nameColumn, rowCaptionColumn, beforeColumn, beforeVectorColumn, afterColumn, afterVectorColumn, diffColumn,
    dsColumn, toleranceColumn, columnCount
};
// One more edge than columns: entry c is column c's left rule, and the last entry, 11670, is the
// table's right rule. Example: beforeColumn is 4230 - 2580 = 1650 wide, and
// spanWidth(beforeColumn, 2) is 5580 - 2580 = 3000, the width of the before heading over
// coordinates and vector.
constexpr double columnLeft[columnCount + 1] = {120, 1920, 2580, 4230, 5580, 7230, 8580, 9780, 10680, 11670};
constexpr double columnWidth(int c) { return columnLeft[c + 1] - columnLeft[c]; }
constexpr double spanWidth(int c, int n) { return columnLeft[c + n] - columnLeft[c]; }
constexpr double blockTop(int k) { return tableTop + k * blockHeight; }

// The lists start 120 below the table, at 5640, and end at 7560, above the buttons at 7680. The
// buttons end at 8100, and the bar fills the last 255 of the 8520 height.
constexpr double listTop = tableBottom + 120, listHeight = 1920;
constexpr double pointListLeft = 120, pointListWidth = 5400;
constexpr double conditionListLeft = 5640, conditionListWidth = 6030;
constexpr double buttonLeft = 120, buttonStep = 1620, buttonTop = 7680, buttonWidth = 1500, buttonHeight = 420;
constexpr double progressHeight = 255;

}  // namespace frmk_layout

}  // namespace

// Builds every control at its twip position, then forces the main window's conversion choice and
// fills the condition list.
frmK::frmK(tools::ToolHost& host)
    : ToolWindow(host, "座標変換プログラムを利用した座標変換精度管理表", "終了してもよろしいですか？", title)
{
    using namespace frmk_layout;
    setObjectName("frmK");
    // The layout is absolute in twips, so the window is not resizable.
    setFixedSize(widgets::px(windowWidth), widgets::px(windowHeight));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(widgets::fixedFont());
    QFont bold = widgets::fixedFont();
    bold.setBold(true);
    // Captions in the bold form of the window's fixed font, centred unless an alignment is given.
    const auto boldCaption = [&](const char* text, double left, double top, double width, double height,
                                 Qt::Alignment align = Qt::AlignCenter) {
        QLabel* label = widgets::caption(this, text, left, top, width, height);
        label->setFont(bold);
        label->setAlignment(align);
        return label;
    };

    // the header fields of the sheet, each with its caption on the left
    static const char* const headerCaptions[9] = {"作業名", "地区名", "計画機関", "作業機関", "期　間", nullptr,
                                                  "作業量", "作業班長", "主任技術者"};
    // Nine header slots in the sheet's numbering. Slot 5 has no caption, so no box is made for it;
    // connectInputBoxes and printSheet skip the missing box.
    for (int i = 0; i < 9; ++i) {
        if (!headerCaptions[i]) continue;
        // Slots 0-3 take columns 0-3 of the first row; slot 4 goes to column 0 and slots 6-8 to
        // columns 1-3 of the second row. Example: i = 7 gives 7 - 5 = 2, so left = 120 + 2 * 2880
        // = 5880.
        const int column = i < 4 ? i : i - (i > 5 ? 5 : 4);
        const double left = headerLeft + column * headerColumnWidth;
        const double top = i < 4 ? headerTop : headerTop + headerRowStep;
        boldCaption(headerCaptions[i], left, top, headerCaptionWidth, headerRowHeight,
                    Qt::AlignLeft | Qt::AlignVCenter);
        Text4[i] = new QLineEdit(this);
        place(Text4[i], left + headerCaptionWidth, top, headerBoxWidth, headerRowHeight);
    }

    // the column headings: two rows over the three blocks of the table
    const double row1 = headingTop, row2 = headingTop + headingRowHeight;
    boldCaption("点番号", columnLeft[nameColumn], row1, columnWidth(nameColumn), 2 * headingRowHeight);
    boldCaption("座標系", columnLeft[rowCaptionColumn], row1, columnWidth(rowCaptionColumn), headingRowHeight);
    // Label4[35] shows the zone number before 系, set once here from core::zoneNo.
    Label4[35] = boldCaption("", columnLeft[rowCaptionColumn], row2, columnWidth(rowCaptionColumn), headingRowHeight);
    Label4[35]->setText(q(std::to_string(core::zoneNo) + "系"));
    boldCaption("座標変換前の成果値(旧)", columnLeft[beforeColumn], row1, spanWidth(beforeColumn, 2), headingRowHeight);
    boldCaption("平面直角座標値", columnLeft[beforeColumn], row2, columnWidth(beforeColumn), headingRowHeight);
    boldCaption("ﾍﾞｸﾄﾙ成分", columnLeft[beforeVectorColumn], row2, columnWidth(beforeVectorColumn), headingRowHeight);
    boldCaption("座標変換後の成果値(新)", columnLeft[afterColumn], row1, spanWidth(afterColumn, 2), headingRowHeight);
    boldCaption("平面直角座標値", columnLeft[afterColumn], row2, columnWidth(afterColumn), headingRowHeight);
    boldCaption("ﾍﾞｸﾄﾙ成分", columnLeft[afterVectorColumn], row2, columnWidth(afterVectorColumn), headingRowHeight);
    boldCaption("新旧ベクトルの変化量", columnLeft[diffColumn], row1, spanWidth(diffColumn, 3), headingRowHeight);
    boldCaption("座標差", columnLeft[diffColumn], row2, columnWidth(diffColumn), headingRowHeight);
    boldCaption("dS", columnLeft[dsColumn], row2, columnWidth(dsColumn), headingRowHeight);
    boldCaption("許容範囲", columnLeft[toleranceColumn], row2, columnWidth(toleranceColumn), headingRowHeight);

    // a box or a cell inside its cell of the table, clear of the rules
    const auto inCell = [](QWidget* w, int column, double top, int rows) {
        // Inset on all four sides, so a cell spanning rows is rows * 330 - 60 twips high.
        place(w, columnLeft[column] + cellInset, top + cellInset, columnWidth(column) - 2 * cellInset,
              rows * rowHeight - 2 * cellInset);
    };
    const auto cell = [&](QLabel*& label, int column, double top, int rows, Qt::Alignment align) {
        label = new QLabel(this);
        label->setFont(font());  // kept when the cell's colour is set by a style sheet
        label->setAlignment(align);
        // The text keeps twice the inset, in pixels, away from the cell's edge.
        label->setIndent(widgets::px(cellInset) * 2);
        inCell(label, column, top, rows);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    static const char* const rowCaptions[4] = {"X1", "X2", "Y1", "Y2"};
    // Block k holds one pair: rows 2k and 2k + 1 of the boxes, four after-coordinate cells, the
    // three vector columns split into X and Y halves, and one dS cell and one tolerance cell over
    // all four rows.
    for (int k = 0; k < 3; ++k) {
        const double top = blockTop(k);
        for (int r = 0; r < 4; ++r)
            boldCaption(rowCaptions[r], columnLeft[rowCaptionColumn], top + r * rowHeight,
                        columnWidth(rowCaptionColumn), rowHeight);
        for (int p = 0; p < 2; ++p) {
            const int row = 2 * k + p;
            // the name of point 1 on the X2 row, that of point 2 on the Y1 row
            Text1[row] = new QLineEdit(this);
            Text1[row]->setToolTip("半角16・全角8文字文字以内");
            inCell(Text1[row], nameColumn, top + (p + 1) * rowHeight, 1);
            Text2[row] = new QLineEdit(this);
            // X of point p sits on row p (X1 or X2) and its Y on row p + 2 (Y1 or Y2), beside the
            // matching row captions.
            inCell(Text2[row], beforeColumn, top + p * rowHeight, 1);
            Text3[row] = new QLineEdit(this);
            inCell(Text3[row], beforeColumn, top + (p + 2) * rowHeight, 1);
            // Only the name boxes go through eventFilter, which handles the list target row and
            // the same-name copy.
            Text1[row]->installEventFilter(this);
            for (QLineEdit* e : {Text1[row], Text2[row], Text3[row]}) {
                // Any edit may complete pair 1 and so enable Calculate.
                connect(e, &QLineEdit::textChanged, this, [this] { updateCalculateButton(); });
            }
            Text2[row]->setAlignment(Qt::AlignCenter);
            Text3[row]->setAlignment(Qt::AlignCenter);
        }
        // Label7 numbering: 0-5 before vectors, 6-17 after coordinates, 18-23 after vectors, 24-29
        // differences, 30-32 tolerances. Example for k = 1: after coordinates 10-13, vectors 2, 3,
        // 20 and 21, differences 26 and 27, tolerance 31.
        for (int i = 0; i < 4; ++i) cell(Label7[6 + 4 * k + i], afterColumn, top + i * rowHeight, 1, right);
        // the X component over the X rows, the Y component over the Y rows
        for (int c = 0; c < 2; ++c) {
            const double half = top + c * 2 * rowHeight;
            cell(Label7[2 * k + c], beforeVectorColumn, half, 2, right);
            cell(Label7[18 + 2 * k + c], afterVectorColumn, half, 2, right);
            cell(Label7[24 + 2 * k + c], diffColumn, half, 2, right);
        }
        cell(Label1[k], dsColumn, top, 4, Qt::AlignCenter);
        cell(Label7[30 + k], toleranceColumn, top, 4, Qt::AlignCenter);
    }
    connectInputBoxes();
    // Hidden holders of the listing rows of the six points, filled by a calculation and read by
    // printSheet.
    for (int i = 0; i < 6; ++i) {
        Label5[i] = new QLabel(this);
        Label5[i]->hide();
    }
    List1 = new QListWidget(this);
    place(List1, pointListLeft, listTop, pointListWidth, listHeight);
    List2 = new QListWidget(this);
    place(List2, conditionListLeft, listTop, conditionListWidth, listHeight);
    // Hidden list that holds the listing of the last calculation.
    List3 = new QListWidget(this);
    List3->hide();
    for (QListWidget* l : {List1, List2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        l->setPalette(p);
    }
    // A click fills the row marked by listTargetRow.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { listClicked(List1->row(item)); });
    // Sets the target outside 0 to 5, so a point-list click fills nothing until a name box is
    // focused again.
    connect(List2, &QListWidget::itemClicked, this, [this] { listTargetRow = 6; });

    static const char* const captions[5] = {"計算(&C)", "消去(&E)", "印刷(&P)", "読込(&R)", "戻る(&B)"};
    static const char* const tips[5] = {nullptr, "入力値・計算結果を消去します。", "精度管理表の印刷をします。",
                                        "座標データファイルを読み込みます。", nullptr};
    for (int i = 0; i < 5; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        if (tips[i]) Command1[i]->setToolTip(tips[i]);
        place(Command1[i], buttonLeft + i * buttonStep, buttonTop, buttonWidth, buttonHeight);
    }
    // Calculate waits for a complete first pair, and Print for a completed calculation.
    Command1[0]->setEnabled(false);
    Command1[2]->setEnabled(false);
    connect(Command1[0], &QPushButton::clicked, this, &frmK::calculate);
    connect(Command1[1], &QPushButton::clicked, this, &frmK::erase);
    connect(Command1[2], &QPushButton::clicked, this, &frmK::printSheet);
    connect(Command1[3], &QPushButton::clicked, this, &frmK::readPoints);
    connect(Command1[4], &QPushButton::clicked, this, &frmK::back);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    place(ProgressBar1, 0, windowHeight - progressHeight, windowWidth, progressHeight);

    // Opening: the main window's choice is given back on a confirmed close
    savedChoice_ = host.conversionChoice();
    // Only datum change and crustal correction are kept; any other kind becomes datum change. The
    // direction is then set to forward and the save format to space-separated, the layout the
    // listing is read back in.
    if (savedChoice_.kind != ConversionKind::DatumChange && savedChoice_.kind != ConversionKind::CrustalCorrection)
        host.chooseConversionKind(ConversionKind::DatumChange);
    tools::ToolHost::ConversionChoice forward = host.conversionChoice();
    forward.inverse = false;
    forward.saveFormat = core::SaveFormat::Space;
    host.selectConversionChoice(forward);
    // Filled after the choice is forced, so the list shows what the calculation will use.
    fillConditions();
}

// The rules of the table: every column from the headings down, the heading rows, the blocks, and the
// rows inside a block (four in the coordinate columns, two in the vector columns).
void frmK::paintEvent(QPaintEvent* event)
{
    using namespace frmk_layout;
    ToolWindow::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    const auto line = [&](double x1, double y1, double x2, double y2) {
        painter.drawLine(widgets::px(x1), widgets::px(y1), widgets::px(x2), widgets::px(y2));
    };
    const double left = columnLeft[0], right = columnLeft[columnCount];
    const double secondHeading = headingTop + headingRowHeight;
    line(left, headingTop, right, headingTop);
    line(columnLeft[rowCaptionColumn], secondHeading, right, secondHeading);
    for (int k = 0; k <= 3; ++k) line(left, blockTop(k), right, blockTop(k));
    for (int c = 0; c <= columnCount; ++c) {
        // These columns lie under a spanning heading, so their rule starts at the second heading
        // row; the others run from the top.
        const bool underSpan = c == beforeVectorColumn || c == afterVectorColumn || c == dsColumn ||
                               c == toleranceColumn;
        line(columnLeft[c], underSpan ? secondHeading : headingTop, columnLeft[c], tableBottom);
    }
    for (int k = 0; k < 3; ++k) {
        // Quarter rules (r = 1, 2, 3) cross the caption and coordinate columns. The vector and
        // difference columns get only the half rule at r = 2, and the name, dS and tolerance
        // columns get none.
        for (int r = 1; r < 4; ++r) {
            const double y = blockTop(k) + r * rowHeight;
            line(columnLeft[rowCaptionColumn], y, columnLeft[beforeVectorColumn], y);
            line(columnLeft[afterColumn], y, columnLeft[afterVectorColumn], y);
            if (r == 2) {
                line(columnLeft[beforeVectorColumn], y, columnLeft[afterColumn], y);
                line(columnLeft[afterVectorColumn], y, columnLeft[dsColumn], y);
            }
        }
    }
}

void frmK::leaving()
{
    platform::clearClipboard();
    // the kind first: its handler starts the route, the direction and the save format afresh
    host().selectConversionChoice(savedChoice_);
}

// Rebuilds the condition list from the main window's current choice, the digit settings and the
// fixed notes on rounding and limits.
void frmK::fillConditions()
{
    const tools::ToolHost::ConversionChoice c = host().conversionChoice();
    List2->clear();
    // the tool always converts forward
    std::vector<std::string> lines = tools::conditionHeadLines(c.kind, false, host().batchOptions().datumMethod,
                                                               host().parFileCaption(), core::zoneNo);
    tools::appendDigitLines(lines, core::inXyDecimals, core::outXyDecimals, 3);
    for (const std::string& line : lines) List2->addItem(q(line));
    for (const char* line :
         {" ※ 精度管理表は変換前後の座標値を四捨五入で", "    小数３位に丸めてから計算します。", "", "制限について",
          " dS = √(dX ^ 2 + dY ^ 2)  ... dX , dY = 座標差", "  L = √((X1 - X2) ^ 2 + (Y1 - Y2) ^ 2) ... 変換前",
          "  L ＜ 500 のとき　dS ≦ 0.050", "  L ≧ 500 のとき　dS/L ≦ 1/10000",
          " ※ 許容範囲が赤字で表示される場合は、制限を超えて", " 　 います。座標変換後の座標値欄が空欄になっている",
          " 　 場合は、変換されなかったことを示します。"})
        List2->addItem(line);
}

void frmK::updateCalculateButton()
{
    // With a point list, an edit in a name box never enables Calculate, since there a name only
    // marks the target row. A direct call has no sender and goes on.
    if (List1->count() > 0 && sender() && std::find(Text1.begin(), Text1.end(), sender()) != Text1.end()) return;
    // Only pair 1 (rows 0 and 1) must be complete. This method enables Calculate but never
    // disables it; erase does that.
    for (int row : {0, 1})
        if (Text1[row]->text().isEmpty() || Text2[row]->text().isEmpty() || Text3[row]->text().isEmpty()) return;
    Command1[0]->setEnabled(true);
}

// Runs on leaving a name box: copies X and Y from each other row with the same name, so the last
// such row wins. Example: with rows 0, 2 and 4 named A, leaving row 0 ends with row 4's values.
void frmK::copyBySameName(int row)
{
    const QString name = Text1[row]->text();
    if (name.isEmpty()) return;  // an unnamed row takes nobody's coordinates
    for (int other = 0; other < 6; ++other) {
        if (other == row || Text1[other]->text() != name) continue;
        Text2[row]->setText(Text2[other]->text());
        Text3[row]->setText(Text3[other]->text());
    }
}

void frmK::listClicked(int listRow)
{
    if (listTargetRow < 0 || listTargetRow > 5 || listRow < 0) return;
    const QString item = List1->item(listRow)->text();
    // A list row ends in blank, X of 16, blank, Y of 16 (34 characters), with the name before
    // them, so a shorter item holds no point.
    if (item.size() < 34) return;
    // Sliced from the end because the padded name varies in length. Example: an item of 50
    // characters gives the name 0-15, X 17-32 and Y 34-49.
    Text1[listTargetRow]->setText(item.left(item.size() - 34));
    Text2[listTargetRow]->setText(item.mid(item.size() - 33, 16));
    Text3[listTargetRow]->setText(item.right(16));
    // Old dS values are cleared once a row changes.
    for (QLabel* l : Label1) l->clear();
    // The target advances cyclically, 5 wrapping to 0, and focus follows it.
    const int next = (listTargetRow + 1) % 6;
    listTargetRow = next;
    Text1[next]->setFocus();
}

void frmK::connectInputBoxes()
{
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    // the header fields in the sheet's order, the last one passing to the first name box
    static const int nextHeader[9] = {1, 2, 3, 4, 6, -1, 7, 8, -1};
    // Slot order 0 1 2 3 4 6 7 8 across both header rows; -1 passes on to the first name box, and
    // slot 5 has no box.
    for (int i = 0; i < 9; ++i) {
        if (!Text4[i]) continue;
        QWidget* next = nextHeader[i] >= 0 ? static_cast<QWidget*>(Text4[nextHeader[i]]) : Text1[0];
        boxes->add(Text4[i], {.enter = InputBoxes::to(next), .typed = {}});
    }
    // name -> X -> Y -> the next row's name, the last row passing to the first; with a point list a name
    // box only marks the row that a click in the list fills, and Enter there does nothing
    const auto typingByHand = [this] { return List1->count() == 0; };
    for (int row = 0; row < 6; ++row) {
        boxes->add(Text1[row], {.enter = [this, row, typingByHand]() -> QWidget* {
                                    return typingByHand() ? Text2[row] : nullptr;
                                },
                                .selects = typingByHand,
                                .typed = {}});
        boxes->add(Text2[row], {.enter = InputBoxes::to(Text3[row]), .typed = {}});
        boxes->add(Text3[row], {.enter = InputBoxes::to(Text1[(row + 1) % 6]), .typed = {}});
    }
}

bool frmK::eventFilter(QObject* watched, QEvent* event)
{
    // Only the name boxes are handled here; everything else goes to the base class.
    const auto name = std::find(Text1.begin(), Text1.end(), watched);
    if (name == Text1.end()) return ToolWindow::eventFilter(watched, event);
    const int row = static_cast<int>(name - Text1.begin());
    const bool withList = List1->count() > 0;
    // With a list, focusing a name box makes its row the one a list click fills. Without a list,
    // leaving the box copies the coordinates of a same-named row.
    if (event->type() == QEvent::FocusIn && withList)
        listTargetRow = row;
    else if (event->type() == QEvent::FocusOut && !withList)
        copyBySameName(row);
    // False, so the box still receives its focus events.
    return false;
}

void frmK::setButtonsWhileBusy(bool busy)
{
    setBusy(busy);
    // Ending the busy state enables all five buttons, Calculate and Print too; the callers reset
    // those two afterwards.
    for (QPushButton* b : Command1) b->setEnabled(!busy);
    platform::current().setBusyCursor(busy);
}

void frmK::calculate()
{
    if (isBusy()) return;
    tools::accuracy::AccuracyGrid grid;
    // Snapshot of the boxes. The grid is tidied and formatted, then written back, so emptied pairs
    // and reformatted numbers show even when the check below fails.
    for (int row = 0; row < 6; ++row) grid[row] = {s(Text1[row]->text()), s(Text2[row]->text()), s(Text3[row]->text())};
    const int kept = tools::accuracy::tidyAccuracyPairs(grid);
    tools::accuracy::formatAccuracyBoxes(grid, core::inXyDecimals);
    for (int row = 0; row < 6; ++row) {
        Text1[row]->setText(q(grid[row].name));
        Text2[row]->setText(q(grid[row].x));
        Text3[row]->setText(q(grid[row].y));
    }
    // reset
    for (QLabel* l : Label7) {
        l->clear();
        l->setStyleSheet("color: black");
    }
    // Cleared together with the cells above, so a failed check leaves no earlier results on
    // screen.
    for (QLabel* l : Label1) l->clear();
    for (QLabel* l : Label5) l->clear();
    List3->clear();
    // Print stays off until a run completes; the stored sheet still belongs to the previous run.
    Command1[2]->setEnabled(false);

    // bad = row * 3 + column. Example: bad = 7 gives row 2, column 1, so Text2[2] takes focus.
    const int bad = tools::accuracy::firstBadAccuracyBox(grid, kept);
    if (bad >= 0) {
        platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
        const std::array<QLineEdit*, 6>* columns[3] = {&Text1, &Text2, &Text3};
        (*columns[bad % 3])[bad / 3]->setFocus();
        return;
    }
    // Cleared before the run and read in the catch below, where a stopped run is told apart from a
    // failed file.
    core::runStopped = false;
    core::batchMode = 1;
    bool completed = false;
    const auto endCalculation = [this](bool sheetReady) {
        setButtonsWhileBusy(false);
        Command1[2]->setEnabled(sheetReady);
        host().resetMainProgress();
    };
    // the guard first: the buttons and the hourglass may fail halfway too
    const rt::UndoOnEscape abandon([&] { endCalculation(false); });
    setButtonsWhileBusy(true);
    try {
        batch::SteadyRunClock clock;
        const tools::accuracy::AccuracyRun run =
            tools::accuracy::runAccuracyCalculation(grid, kept, host().batchOptions(), host().batchRunView(), clock);
        // The listing and point rows are shown whether or not the run was complete; printSheet
        // reads Label5.
        for (size_t i = 0; i < run.lines.size(); ++i) List3->addItem(q(run.lines[i]));
        for (int i = 0; i < 6; ++i) Label5[i]->setText(q(run.rows[i]));
        // When ok is false, the listing did not hold one row per point sent, so the cells stay
        // empty and Print stays off.
        if (!run.ok) {
            platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None,
                             core::appTitle);
        } else {
            const tools::accuracy::AccuracyResult& r = run.result;
            for (int i = 0; i < 33; ++i) Label7[i]->setText(q(r.cells[i]));
            for (int k = 0; k < 3; ++k) {
                Label1[k]->setText(q(r.dsCells[k]));
                // Red for a pair whose dS in millimetres is above its tolerance.
                Label7[30 + k]->setStyleSheet(r.red[k] ? "color: red" : "color: black");
            }
            // Stored for printAccuracyTable; only a complete run replaces it.
            tools::accuracy::accuracySheet = r.sheet;
            completed = true;
        }
    } catch (const rt::RuntimeError& e) {
        if (!core::runStopped) {
            core::showWorkFolderError(e.number(), "ファイルが開けません。");
        }
    }
    // Print is enabled only when completed is true.
    endCalculation(completed);
    Text1[0]->setFocus();
}

void frmK::erase()
{
    if (isBusy()) return;
    // Without a point list, a plain OK or Cancel. With one, Yes also clears the list, No keeps it
    // and Cancel stops.
    if (List1->count() == 0) {
        if (platform::msgBox("入力値・計算結果を消去します。よろしいですか？", platform::MsgButtons::OkCancel,
                             platform::MsgIcon::Exclamation, "消去") != platform::MsgResult::Ok)
            return;
    } else {
        const platform::MsgResult answer = platform::msgBox(
            "すべて消去しますか？\r\nはい＝入力値・計算結果・リストボックスを消去する\r\nいいえ＝入力値・計算結果だけ消去する\r\n"
            "キャンセル＝消去するのをやめる",
            platform::MsgButtons::YesNoCancel, platform::MsgIcon::None, "確認");
        if (answer == platform::MsgResult::Cancel) return;
        if (answer == platform::MsgResult::Yes) List1->clear();
    }
    // The header fields Text4 are left as typed.
    for (int row = 0; row < 6; ++row) {
        Text1[row]->clear();
        Text2[row]->clear();
        Text3[row]->clear();
        Label5[row]->clear();
    }
    for (QLabel* l : Label1) l->clear();
    for (QLabel* l : Label7) {
        l->clear();
        l->setStyleSheet("color: black");
    }
    // Both Calculate and Print go off, since the boxes are now empty.
    Command1[0]->setEnabled(false);
    Command1[2]->setEnabled(false);
    List3->clear();
    Text1[0]->setFocus();
}

void frmK::readPoints()
{
    if (isBusy()) return;
    platform::CommonDialog dialog;
    dialog.dialogTitle = "座標ﾌｧｲﾙ読込";
    dialog.filter = "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|"
                    "TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt";
    dialog.filterIndex = 2;
    if (!platform::showOpen(dialog) || dialog.fileName.empty()) return;
    // The old grid, the dS cells and both lists are cleared before reading.
    for (int row = 0; row < 6; ++row) {
        Text1[row]->clear();
        Text2[row]->clear();
        Text3[row]->clear();
        Label5[row]->clear();
    }
    for (QLabel* l : Label1) l->clear();
    List1->clear();
    List3->clear();
    Command1[2]->setEnabled(false);  // the sheet would print the old numbers without names
    core::runStopped = false;
    // Remembered because setButtonsWhileBusy(false) enables every button; endReading puts
    // Calculate back as it was.
    const bool calculateEnabled = Command1[0]->isEnabled();
    const auto endReading = [this, calculateEnabled] {
        // After reading, the first list click fills row 0.
        listTargetRow = 0;
        Command1[0]->setEnabled(calculateEnabled);
        Command1[2]->setEnabled(false);
        List1->show();
        ProgressBar1->setValue(0);
    };
    // the guard first: the buttons and the hourglass may fail halfway too
    const rt::UndoOnEscape abandon([&] {
        setButtonsWhileBusy(false);
        endReading();
    });
    setButtonsWhileBusy(true);
    // The list is hidden while rows are added and shown again in endReading.
    List1->hide();
    try {
        // The progress maximum is the file's line count, and its value is the number of points
        // listed.
        tools::accuracy::readAccuracyInput(
            dialog.fileName, host().batchOptions(), core::inXyDecimals,
            {[] {
                 platform::msgBox(tools::accuracy::accuracyLineLimitMessage, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                  core::appTitle);
             },
             [this](int64_t m) { ProgressBar1->setMaximum(static_cast<int>(m)); },
             [this](int64_t v) { ProgressBar1->setValue(static_cast<int>(v)); },
             [this](const std::string& row) { List1->addItem(q(row)); }, [] { platform::pumpEvents(); }});
        // Buttons are released on both paths before endReading resets Calculate and Print.
        setButtonsWhileBusy(false);
    } catch (const rt::RuntimeError& e) {
        setButtonsWhileBusy(false);
        if (!core::runStopped) {
            core::showWorkFolderError(e.number(), "ファイルが開けません。");
        }
    }
    endReading();
    Text1[0]->setFocus();
}

void frmK::back()
{
    // The list target is dropped first, even when busy.
    listTargetRow = 6;
    if (isBusy()) return;
    // Asks for confirmation only when a point list is loaded.
    if (List1->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, title) != platform::MsgResult::Yes)
        return;
    leave();
}

void frmK::printSheet()
{
    listTargetRow = 6;
    if (isBusy()) return;
    platform::CommonDialog setup;
    setup.orientation = platform::cdlLandscape;
    // Cancelling the setup prints nothing.
    if (!output::showPrintSetup(setup)) return;
    tools::accuracy::AccuracyPrintInput in;
    // The sheet of the last completed calculation; Print is enabled only after one.
    in.sheet = &tools::accuracy::accuracySheet;
    for (int i = 0; i < 9; ++i)
        if (Text4[i]) in.headers[i] = s(Text4[i]->text());
    for (int i = 0; i < 6; ++i) in.rows[i] = s(Label5[i]->text());
    in.zoneNo = core::zoneNo;
    in.font = output::printFont;
    // An offset that does not parse wholly as a number counts as 0.
    in.offsetX = rt::tryStrictNumber(output::printOffsetX).value_or(0);
    in.offsetY = rt::tryStrictNumber(output::printOffsetY).value_or(0);
    if (output::printTargetRefused(platform::printer())) return;
    // A failed begin or end is reported through failPrint.
    if (!tools::accuracy::printAccuracyTable(platform::printer(), in)) core::failPrint();
    // Set again after the dialogs, since a name box that regains focus when they close would
    // otherwise mark its row through eventFilter.
    listTargetRow = 6;
}
