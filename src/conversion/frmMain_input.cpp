// The point input of the main window: the name and value boxes with their focus walk and key filters,
// the naming and data aids ("連番", prefix and suffix, "上位桁省略"), the search box, and the wiring of
// the point commands and the point list.
//
// Enter walks 先頭 -> 末尾 -> name -> X -> Y, and in Y converts the point as the window's default button
// "変換(&A)" would. X and Y take only "-", ".", "/" and digits as typed characters, and a paste or drop
// that would bring in any other is refused; what the program puts into a box is never filtered or cut.
#include "mainwindow/frmMain.h"

#include "widgets/input_boxes.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

using widgets::InputBoxes;

namespace {

constexpr int typedLengthLimit = 16;  // name, X and Y as the user types them
const char* const pointInputFilterName = "pointInputFilter";

// What typing can put into a box: at most `limit` characters and, in X and Y, only the characters their
// key filter passes. Every way a user edits a box goes through this test after the edit: a typed key, a
// paste (Ctrl+V, Shift+Insert, the context menu, the middle button) and a drop. An edit that fails it is
// taken back whole, so a pasted "12,345.678" never reaches X as a number that reads as 12.
// Texts the program writes (a 17-character X of eight decimals, a joined upper-digit value) must stay
// whole: the box reports them unmodified, and they are accepted as they are. A box's own maximum length
// would cut them, and refusing them would leave the box taking any later edit unchecked.
class TypedTextValidator : public QValidator {
public:
    TypedTextValidator(QLineEdit* box, int limit, bool numberCharactersOnly)
        : QValidator(box), box_(box), limit_(limit), numberCharactersOnly_(numberCharactersOnly)
    {
    }
    State validate(QString& input, int&) const override
    {
        if (!box_->isModified()) return Acceptable;
        if (input.size() > limit_) return Invalid;
        if (numberCharactersOnly_ && !std::all_of(input.cbegin(), input.cend(), InputBoxes::numberCharacter))
            return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* box_;
    int limit_;
    bool numberCharactersOnly_;
};

// The point boxes' own part of the focus: the open text panel closes, and "変換(&A)" is the default
// button while the Y box has the focus. The rest of the boxes' rule is widgets::InputBoxes.
class PointInputFilter : public QObject {
public:
    explicit PointInputFilter(frmMain& w) : QObject(&w), w_(w) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != w_.txtP && watched != w_.txtX && watched != w_.txtY) return false;
        if (event->type() == QEvent::FocusIn) {
            // an open text panel closes; its own handling then moves the focus into the name box
            w_.Check1->setChecked(false);
            w_.Check4->setChecked(false);
            if (watched == w_.txtY) w_.Command1->setDefault(true);
        } else if (event->type() == QEvent::FocusOut && watched == w_.txtY) {
            w_.Command1->setDefault(false);
        }
        return false;
    }

private:
    frmMain& w_;
};

}  // namespace

void frmMain::connectConversionHandlers()
{
    for (QLineEdit* box : {txtP, txtX, txtY}) {
        box->setMaxLength(32767);
        box->setValidator(new TypedTextValidator(box, typedLengthLimit, box != txtP));
    }
    auto* filter = new PointInputFilter(*this);
    filter->setObjectName(pointInputFilterName);
    for (QLineEdit* box : {txtP, txtX, txtY}) box->installEventFilter(filter);

    // Enter walks 先頭 -> 末尾 -> name -> X -> Y -> 変換, and 上位桁 X -> Y -> X; "*" would break the
    // blank-separated records the prefix and suffix end up in
    const InputBoxes::Replacements prefixBlanks{{InputBoxes::fullWidthBlank, QChar(' ')}, {QChar('*'), QChar(' ')}};
    auto* boxes = new InputBoxes(this);
    boxes->add(txtP, {.enter = InputBoxes::to(txtX), .typed = {}});
    boxes->add(txtX, {.enter = InputBoxes::to(txtY), .numbersOnly = true});
    boxes->add(txtY, {.enter = [this]() -> QWidget* {
                          if (!Command1->isEnabled() || !Command1->isVisible()) return Command1;
                          Command1->click();
                          return nullptr;
                      },
                      .numbersOnly = true});
    boxes->add(Text4[0], {.enter = InputBoxes::to(Text4[1]), .typed = prefixBlanks});
    boxes->add(Text4[1], {.enter = InputBoxes::to(txtP), .typed = prefixBlanks});
    boxes->add(Text5[0], {.enter = InputBoxes::to(Text5[1])});
    boxes->add(Text5[1], {.enter = InputBoxes::to(txtX)});
    boxes->add(Text6, {.enter = InputBoxes::to(Command15[0])});
    Text6->setMaxLength(typedLengthLimit);
    Text6->setToolTip("点名に含まれる文字列を入力してください。");
    Command15[0]->setToolTip("下方検索");
    Command15[1]->setToolTip("上方検索");
    // Enter on a focused command button presses it, as the focus walk expects
    for (QPushButton* b : {Command1, Command2, Command3, cmdClear, Command15[0], Command15[1]}) b->setAutoDefault(true);

    connect(Command1, &QPushButton::clicked, this, [this] { convertNewPoint(); });
    connect(Command2, &QPushButton::clicked, this, [this] { correctSelectedPoint(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteSelectedPoint(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { initialisePointList(); });
    connect(Command15[0], &QPushButton::clicked, this, [this] { searchList(0); });
    connect(Command15[1], &QPushButton::clicked, this, [this] { searchList(1); });
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { showSelectedRow(); });
    // a click on the row that is selected already changes no selection, and must load the row all the
    // same: the boxes may hold another point by now, which "訂正(&B)" would write over the row
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->isSelected()) showSelectedRow();
    });
    connect(Check2, &QCheckBox::toggled, this, [this] { toggleSerialNumbering(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { toggleUpperDigits(); });
}

void frmMain::disconnectConversionHandlers()
{
    // The boxes lose the focus while QWidget's destructor deletes them, after this window's own members
    // are gone: the filter must not see that.
    delete findChild<QObject*>(pointInputFilterName, Qt::FindDirectChildrenOnly);
}

void frmMain::toggleSerialNumbering()
{
    const bool on = Check2->isChecked();
    if (on && List1->count() == 0) {
        txtP->setText("1");
        txtX->setFocus();
    } else {
        txtP->clear();
        if (txtP->isEnabled()) txtP->setFocus();
    }
    if (!on) Text7[4]->setText("1");
    Text7[4]->setEnabled(on);
}

void frmMain::toggleUpperDigits()
{
    const bool on = Check3->isChecked();
    if (!on) {
        Text5[0]->clear();
        Text5[1]->clear();
    }
    Text5[0]->setEnabled(on);
    Text5[1]->setEnabled(on);
    if (on) Text5[0]->setFocus();
}
