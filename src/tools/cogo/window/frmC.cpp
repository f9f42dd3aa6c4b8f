/*
 * Builds the window's controls and runs its input side. The calculation list relabels and resets
 * four input rows, each a name box with X and Y boxes, and focus in any of them makes that row
 * current in fcs and shades it. The point search and a click in the coordinate list fill the
 * current row from List1, whose rows stay in text order because addCoordRow inserts each row by
 * binary search. Enter walks the X and Y boxes, and on resize the window holds a minimum size and
 * stretches both lists with it. The calculations, files and registration use the rows, masks and
 * lists kept here.
 */
#include "tools/cogo/window/frmC.h"

#include "widgets/input_boxes.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "tools/cogo/cogo_calc_spec.h"
#include "tools/cogo/coord_list_row.h"
#include "tools/cogo/result_block.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

using widgets::place;
using widgets::px;
using widgets::q;
using widgets::s;
using tools::cogo::cogoCalcSpec;

namespace {

// The grey used for the current input row and for the list that the output buttons work on.
const QColor currentRowColour(224, 224, 224);
// Input row r has its top at rowTop + rowStep * r twips, which gives 920, 1280, 1640 and 2000 for
// rows 0 to 3.
constexpr double rowTop = 920;
constexpr double rowStep = 360;

// The Base role is the background of the text area of line edits and list views.
void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

QLineEdit* centredBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

}  // namespace

frmC::frmC(tools::ToolHost& host) : ToolWindow(host, "座標計算", "終了してもよろしいですか？", "座標計算")
{
    setObjectName("frmC");
    buildControls();
    for (int i = 0; i < tools::cogo::cogoCalcCount; ++i) Combo1->addItem(q(std::string(cogoCalcSpec(i).listText)));
    // Combo1 must be filled and set to entry 0 before relabelCogoRows reads calcIndex; the window
    // is not visible yet, so no name box takes focus.
    Combo1->setCurrentIndex(0);
    relabelCogoRows();
    fcs = 0;
    highlightRow(0);
}

void frmC::buildControls()
{
    const QFont fixed = widgets::fixedFont();
    QFont boxFont = fixed;
    boxFont.setPointSizeF(9.75);

    Combo1 = new QComboBox(this);
    // The list can be edited, but typed texts are not added as entries; calcIndex gives -1 for any
    // text that is not an entry, and each edit relabels the rows and clears every box.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 120, 120, 6495, 330);
    connect(Combo1, &QComboBox::activated, this, [this] { relabelCogoRows(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { relabelCogoRows(); });

    // Top-level buttons are 375 twips high and 1200 wide unless another width is given.
    auto button = [this](const char* caption, double left, double top, double width = 1200) {
        auto* b = new QPushButton(caption, this);
        place(b, left, top, width, 375);
        return b;
    };
    Command3 = button("読込(&A)", 6840, 120);
    Command1 = button("計算(&B)", 8080, 120);
    Command5 = button("消去(&C)", 9320, 120);
    Command6 = button("戻る(&X)", 10560, 120);
    connect(Command3, &QPushButton::clicked, this, &frmC::readCogoSima);
    connect(Command1, &QPushButton::clicked, this, &frmC::runCogoCalculation);
    connect(Command5, &QPushButton::clicked, this, &frmC::clearCogoInputs);
    connect(Command6, &QPushButton::clicked, this, &frmC::returnFromCogo);

    // the search key, the datum of the ST calculation, the list the output buttons work on
    Frame1[0] = new QGroupBox("測点検索対象", this);
    place(Frame1[0], 6240, 520, 1400, 900);
    Option2[0] = new QRadioButton("点名", Frame1[0]);
    Option2[1] = new QRadioButton("点番号", Frame1[0]);
    Frame1[1] = new QGroupBox("測地系", this);
    place(Frame1[1], 7700, 520, 1500, 900);
    Option1[0] = new QRadioButton("世界測地系", Frame1[1]);
    Option1[1] = new QRadioButton("日本測地系", Frame1[1]);
    for (int i = 0; i < 2; ++i) {
        place(Option2[i], 90, 220 + 320 * i, 1200, 300);
        place(Option1[i], 90, 220 + 320 * i, 1300, 300);
        // The search button's caption follows the search key; searchCogoPoint reads Option2
        // itself, so the caption is only a label.
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] {
            Command2->setText(i == 0 ? "点名(&G)" : "点番号(&G)");
        });
    }
    Option2[0]->setChecked(true);
    Option1[0]->setChecked(true);

    Frame3 = new QFrame(this);
    Frame3->setFrameShape(QFrame::Box);
    place(Frame3, 9260, 520, 2500, 900);
    Option5[0] = new QRadioButton("結果", Frame3);
    Option5[1] = new QRadioButton("座標", Frame3);
    for (int i = 0; i < 2; ++i) {
        place(Option5[i], 60, 200 + 340 * i, 720, 300);
        // chooseList only shades the chosen list; copy, print and save read Option5 when they run.
        connect(Option5[i], &QRadioButton::clicked, this, [this, i] { chooseList(i); });
    }
    Option5[0]->setChecked(true);
    auto frameButton = [this](const char* caption, double left, double top) {
        auto* b = new QPushButton(caption, Frame3);
        place(b, left, top, 840, 330);
        return b;
    };
    Command8 = frameButton("複写(&D)", 800, 150);
    Command8->setToolTip("クリップボードへ転送します。");
    Command4 = frameButton("印刷(&E)", 1640, 150);
    Command7 = frameButton("保存(&F)", 800, 500);
    connect(Command8, &QPushButton::clicked, this, &frmC::copyCogoList);
    connect(Command4, &QPushButton::clicked, this, &frmC::printCogoList);
    connect(Command7, &QPushButton::clicked, this, &frmC::saveCogoList);

    Command2 = button("点名(&G)", 6240, 1520);
    connect(Command2, &QPushButton::clicked, this, &frmC::searchCogoPoint);
    Check1 = new QCheckBox("登録", this);
    Check1->setToolTip("計算結果を座標リストに加えます。");
    Check1->setChecked(true);
    place(Check1, 6240, 1960, 1000, 300);

    Frame2[0] = new QGroupBox("座標 桁指定", this);
    place(Frame2[0], 7560, 1440, 4200, 940);
    // The option index is the index that digitsMask takes. Option 1 starts checked in both groups,
    // which is also the fallback chosen() uses when no option is checked.
    static const char* const digits[4] = {"小数２位", "小数３位", "小数４位", "小数８位"};
    for (int g = 0; g < 2; ++g) {
        Frame2[g + 1] = new QGroupBox(g == 0 ? "入力値" : "出力値", Frame2[0]);
        place(Frame2[g + 1], 60 + 2080 * g, 200, 2020, 680);
        QRadioButton** options = g == 0 ? Option3 : Option4;
        for (int i = 0; i < 4; ++i) {
            options[i] = new QRadioButton(digits[i], Frame2[g + 1]);
            place(options[i], 60 + 980 * (i % 2), 180 + 240 * (i / 2), 960, 240);
        }
        options[1]->setChecked(true);
    }

    // the four input rows
    defaultButton_ = new tools::DefaultButtonTracker(this);
    Label1[0] = new QLabel("        Ｘ座標              Ｙ座標", this);
    Label1[0]->setFont(fixed);
    place(Label1[0], 3075, 620, 3000, 270);
    for (int r = 0; r < 4; ++r) {
        const double top = rowTop + rowStep * r;
        Label1[r + 1] = new QLabel(this);
        Label1[r + 1]->setFont(fixed);
        place(Label1[r + 1], 120, top + 30, 1000, 300);
        Text3[r] = centredBox(this);
        Text3[r]->setMaxLength(16);
        place(Text3[r], 1200, top, 1815, 330);
        for (int k = 0; k < 2; ++k) {
            // Row r's X box is Text1[2 * r] and its Y box is Text1[2 * r + 1]; like the name box,
            // both pass through eventFilter so that focus sets the current row.
            QLineEdit*& box = Text1[2 * r + k];
            box = centredBox(this);
            place(box, 3075 + 1560 * k, top, 1500, 330);
            box->setFont(boxFont);
            box->installEventFilter(this);
        }
        Text3[r]->setFont(boxFont);
        Text3[r]->installEventFilter(this);
        defaultButton_->bind(Text3[r], Command2);  // Enter in a name box searches
    }

    List1 = new QListWidget(this);
    List1->setFont(fixed);
    place(List1, 120, 2400, 11655, 2220);
    // A click fills the current row fcs; List1 itself is not filtered, so clicking it leaves fcs
    // at the last row that had focus.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pickCogoPoint(List1->row(item)); });
    List2 = new QListWidget(this);
    List2->setFont(fixed);
    place(List2, 120, 4720, 11655, 3660);
    // Shades List2 to match Option5[0], which starts checked.
    chooseList(0);

    // the naming pop-up
    Frame4 = new QFrame(this);
    Frame4->setFrameShape(QFrame::Box);
    Frame4->setAutoFillBackground(true);
    // The pop-up lies over the datum group, the output frame and the top of the digit group, and
    // fills its own background so they do not show through; runCogoCalculation shows and raises
    // it.
    place(Frame4, 7560, 520, 4200, 1260);
    Label3[0] = new QLabel("点  名", Frame4);
    place(Label3[0], 900, 60, 1400, 250);
    for (int i = 0; i < 2; ++i) {
        Label3[i + 1] = new QLabel(i == 0 ? "P1" : "P2", Frame4);
        place(Label3[i + 1], 120, 360 + 400 * i, 300, 300);
        Text2[i] = centredBox(Frame4);
        place(Text2[i], 480, 330 + 400 * i, 2000, 330);
        // a comma would split the row and the SIMA record made from the name
        Text2[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[^,]*"), Text2[i]));
        Text2[i]->installEventFilter(this);
    }
    connectInputBoxes();
    Command9 = new QPushButton("登録(&H)", Frame4);
    // Text2[0] gets its default button from eventFilter, depending on whether the second name box
    // is shown; Enter in Text2[1] always registers.
    defaultButton_->watch(Text2[0]);
    defaultButton_->bind(Text2[1], Command9);
    place(Command9, 2700, 330, 1200, 375);
    connect(Command9, &QPushButton::clicked, this, &frmC::registerCogoPoints);
    // Label2 only carries the proposed number's text for registration to read back, and it stays
    // hidden.
    Label2 = new QLabel(Frame4);
    Label2->hide();
    Frame4->hide();
}

int frmC::calcIndex() const { return Combo1->findText(Combo1->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive); }

void frmC::relabelCogoRows()
{
    // Every box is emptied and the defaults are restored: row 1's X and Y enabled, row 3's
    // disabled, the datum group off and the output digits on. When a calculation is chosen, its
    // spec then sets each of these.
    for (int r = 1; r <= 4; ++r) Label1[r]->clear();
    for (QLineEdit* box : Text3) box->clear();
    for (QLineEdit* box : Text1) box->clear();
    Text1[2]->setEnabled(true);
    Text1[3]->setEnabled(true);
    Text1[6]->setEnabled(false);
    Text1[7]->setEnabled(false);
    Frame1[1]->setEnabled(false);
    Frame2[2]->setEnabled(true);

    const int index = calcIndex();
    if (index >= 0) {
        const tools::cogo::CogoCalcSpec& spec = cogoCalcSpec(index);
        for (int r = 0; r < 4; ++r) Label1[r + 1]->setText(q(std::string(spec.labels[static_cast<size_t>(r)])));
        // Row 0 is never disabled here, and neither is row 1's name box; the loop takes row 1's
        // coordinates and all of rows 2 and 3 from the spec.
        for (int r = 1; r < 4; ++r) {
            if (r >= 2) Text3[r]->setEnabled(spec.nameBoxEnabled(r));
            Text1[2 * r]->setEnabled(spec.coordBoxesEnabled(r));
            Text1[2 * r + 1]->setEnabled(spec.coordBoxesEnabled(r));
        }
        Frame1[1]->setEnabled(spec.datumEnabled);
        Frame2[2]->setEnabled(spec.outputDigitsEnabled);
    } else {
        // no calculation: rows 3 and 4 carry nothing and stay hidden until an entry is chosen again
        for (QLineEdit* box : {Text3[2], Text3[3], Text1[4], Text1[5]}) box->setEnabled(false);
    }
    // A disabled box is also hidden, so a calculation shows only the rows it uses; row 0 and row
    // 1's name box always show.
    Text3[2]->setVisible(Text3[2]->isEnabled());
    Text3[3]->setVisible(Text3[3]->isEnabled());
    for (int i = 2; i < 8; ++i) Text1[i]->setVisible(Text1[i]->isEnabled());
    // During construction the window is not visible yet, so focus is left alone.
    if (isVisible()) Text3[0]->setFocus();
}

void frmC::highlightRow(int row)
{
    // The current row's name, X and Y boxes get the grey shade, and all the others turn white.
    for (int r = 0; r < 4; ++r) {
        const QColor colour = r == row ? currentRowColour : QColor(Qt::white);
        setBackground(Text3[r], colour);
        setBackground(Text1[2 * r], colour);
        setBackground(Text1[2 * r + 1], colour);
    }
}

void frmC::focusNameBox(int row)
{
    QLineEdit* box = Text3[row];
    // A target row that the calculation does not use is skipped, and focus stays where it was.
    if (box->isEnabled() && box->isVisible()) box->setFocus();
}

void frmC::chooseList(int which)
{
    setBackground(List2, which == 0 ? currentRowColour : QColor(Qt::white));
    setBackground(List1, which == 1 ? currentRowColour : QColor(Qt::white));
}

void frmC::searchCogoPoint()
{
    const int row = fcs;  // the focus events of this handler's own moves come only after it
    // X and Y are cleared first, so a search that finds nothing, or a number key that does not
    // parse, leaves them empty.
    Text1[2 * row]->clear();
    Text1[2 * row + 1]->clear();
    const std::string key = s(Text3[row]->text());
    const bool byNumber = Option2[1]->isChecked();
    double number = 0;
    // By number, the key's leading number is compared for exact equality with each row's number; a
    // key with no leading number ends the search without a message.
    if (byNumber) {
        try {
            number = rt::leadingNumber(key);
        } catch (const rt::RuntimeError&) {
            return;
        }
    }
    const std::string mask = inputMask();
    // The first matching row of List1 wins. Focus then moves to the next row's name box, wrapping
    // from row 3 back to row 0, and stays put if that row is unused.
    for (int i = 0; i < List1->count(); ++i) {
        const tools::cogo::CoordListEntry e = tools::cogo::splitCoordListRow(s(List1->item(i)->text()));
        if (byNumber ? e.number != number : e.name != key) continue;
        Text1[2 * row]->setText(q(rt::formatNumber(e.x, mask)));
        Text1[2 * row + 1]->setText(q(rt::formatNumber(e.y, mask)));
        if (row == 3)
            focusNameBox(0);
        else
            focusNameBox(row + 1);
        return;
    }
}

void frmC::pickCogoPoint(int listRow)
{
    const int row = fcs;
    const int index = calcIndex();
    if (listRow < 0 || listRow >= List1->count()) return;
    if (index < 0) return;
    const tools::cogo::CogoCalcSpec& spec = cogoCalcSpec(index);
    // A point row takes the picked point's name, or its number when searching by number, and its
    // coordinates in the input digits. A value row with an enabled name box only moves focus, and
    // any other row ignores the click.
    if (spec.roles[static_cast<size_t>(row)] == tools::cogo::RowRole::Point) {
        const tools::cogo::CoordListEntry e = tools::cogo::splitCoordListRow(s(List1->item(listRow)->text()));
        Text3[row]->setText(q(Option2[0]->isChecked() ? e.name : rt::numberText(e.number)));
        const std::string mask = inputMask();
        Text1[2 * row]->setText(q(rt::formatNumber(e.x, mask)));
        Text1[2 * row + 1]->setText(q(rt::formatNumber(e.y, mask)));
    } else if (!spec.nameBoxEnabled(row)) {
        return;
    }
    // focusAfterPick chooses the next name box, and focusNameBox skips it if that row is unused.
    focusNameBox(spec.focusAfterPick(row));
}

// Label2 takes the text of the number that tools::cogo::nextcode derives from the current rows of
// List1.
void frmC::nextcode() { Label2->setText(q(rt::numberText(tools::cogo::nextcode(coordRows())))); }

void frmC::clearCogoInputs()
{
    // The coordinate list and the chosen calculation are kept; only the input boxes and the result
    // list are emptied.
    for (QLineEdit* box : Text3) box->clear();
    for (QLineEdit* box : Text1) box->clear();
    List2->clear();
    Text3[0]->setFocus();
}

void frmC::returnFromCogo()
{
    // The question is asked only when there are results to lose; with an empty result list the
    // window leaves at once.
    if (List2->count() > 0 &&
        platform::msgBox("メイン画面に戻ります。よろしいですか？", platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, "座標計算") != platform::MsgResult::Yes)
        return;
    leave();
}

void frmC::enterInCoordBox(int box)
{
    // Enter walks row 0's X, row 0's Y, row 1's X, row 1's Y and then the calculate button; from
    // row 2's X it goes back to row 0's X, and from the other boxes it does nothing.
    switch (box) {
    case 0: Text1[1]->setFocus(); break;
    case 1: Text1[2]->setFocus(); break;
    case 2: Text1[3]->setFocus(); break;
    case 3: Command1->setFocus(); break;
    case 4: Text1[0]->setFocus(); break;
    default: break;  // Y of row 3 and row 4
    }
}

void frmC::connectInputBoxes()
{
    // The name boxes and the pop-up's boxes select their whole text on entry; Enter in a name box, and
    // in the pop-up's boxes where it registers, is the default buttons' (bound after this, they see it
    // first). The X and Y boxes keep what they hold on entry; Enter walks them.
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    for (QLineEdit* box : Text3) boxes->add(box, {.typed = {}});
    for (int i = 0; i < 8; ++i)
        boxes->add(Text1[i], {.enter = [this, i]() -> QWidget* {
                                  enterInCoordBox(i);
                                  return nullptr;
                              },
                              .selects = InputBoxes::never,
                              .typed = {}});
    // Enter in the first pop-up name goes on to the second only when the second is shown.
    boxes->add(Text2[0], {.enter = [this]() -> QWidget* { return Text2[1]->isVisible() ? Text2[1] : nullptr; },
                          .typed = {}});
    boxes->add(Text2[1], {.typed = {}});
}

bool frmC::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn) {
        // Focus in any box of a row makes that row current; searchCogoPoint and pickCogoPoint act
        // on the row stored in fcs.
        for (int r = 0; r < 4; ++r) {
            if (watched == Text3[r]) {
                highlightRow(r);
                fcs = r;
            } else if (watched == Text1[2 * r] || watched == Text1[2 * r + 1]) {
                highlightRow(r);
                fcs = r;
            }
        }
        // with a second name shown, Enter in the first moves on to it; otherwise it registers
        if (watched == Text2[0]) defaultButton_->setDefault(Text2[1]->isVisible() ? nullptr : Command9);
    } else if (type == QEvent::FocusOut) {
        // Leaving the first pop-up name drops the default button that focus gave it.
        if (watched == Text2[0]) defaultButton_->setDefault(nullptr);
    }
    // The event is always passed on and is never consumed here.
    return ToolWindow::eventFilter(watched, event);
}

void frmC::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    // frameW and frameH are the border sizes, so the minimum of 12000 by 9000 twips applies to the
    // outer window.
    const int frameW = frameGeometry().width() - width();
    const int frameH = frameGeometry().height() - height();
    const int minW = px(12000) - frameW, minH = px(9000) - frameH;
    if (width() < minW || height() < minH) {
        // A window that is too small is enlarged, and the layout is left to the resize event that
        // the new size brings.
        resize(std::max(width(), minW), std::max(height(), minH));
        return;
    }
    const double outerW = widgets::twips(frameGeometry().width());
    const double outerH = widgets::twips(frameGeometry().height());
    // The lists give up 345 twips of the outer width, and List2 gives up 5340 of the height. At
    // the minimum of 12000 by 9000 that leaves 11655 wide and 3660 high, the sizes buildControls
    // places them at.
    widgets::setWidthTwips(List1, outerW - 345);
    widgets::setWidthTwips(List2, outerW - 345);
    widgets::setHeightTwips(List2, outerH - 5340);
}

void frmC::addCoordRow(const std::string& row)
{
    // Upper-bound binary search over the byte order of the row texts; List1 must already be in
    // that order, as readCogoSima leaves it by sorting. Inserting b into a, b, b, c: mid 2 is b,
    // so lo becomes 3; mid 3 is c, so hi becomes 3; b goes in at 3, after the equal rows.
    int lo = 0, hi = List1->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (s(List1->item(mid)->text()) <= row)
            lo = mid + 1;
        else
            hi = mid;
    }
    List1->insertItem(lo, q(row));
}

std::vector<std::string> frmC::coordRows() const
{
    // A copy of the row texts at this moment; later changes to List1 do not reach it.
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(List1->count()));
    for (int i = 0; i < List1->count(); ++i) rows.push_back(s(List1->item(i)->text()));
    return rows;
}

std::vector<std::string> frmC::resultLines() const
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(List2->count()));
    for (int i = 0; i < List2->count(); ++i) lines.push_back(s(List2->item(i)->text()));
    return lines;
}
