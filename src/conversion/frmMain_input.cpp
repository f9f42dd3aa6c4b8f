// The point input of the main window: the name and value boxes with their focus walk and key filters,
// the naming and data aids ("連番", prefix and suffix, "上位桁省略"), the search box, and the wiring of
// the point commands and the point list.
//
// Enter walks 先頭 -> 末尾 -> name -> X -> Y, and in Y converts the point as the window's default button
// "変換(&A)" would. X and Y take only "-", ".", "/" and digits as typed characters, and a paste or drop
// that would bring in any other is refused; what the program puts into a box is never filtered or cut.
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace {

constexpr int typedLengthLimit = 16;  // name, X and Y as the user types them
const char* const pointInputFilterName = "pointInputFilter";
const QChar ideographicSpace(0x3000);

// X and Y: "-" (45) to "9" (57), that is "-", ".", "/" and the digits, and BackSpace.
bool numberCharacter(QChar c) { return c >= QChar('-') && c <= QChar('9'); }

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
        if (numberCharactersOnly_ && !std::all_of(input.cbegin(), input.cend(), numberCharacter)) return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* box_;
    int limit_;
    bool numberCharactersOnly_;
};

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A typed character, not a shortcut or a movement key.
bool typesCharacter(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The key and input-method handling of the point input, the assist boxes and the search box.
class PointInputFilter : public QObject {
public:
    explicit PointInputFilter(frmMain& w) : QObject(&w), w_(w) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;
        switch (event->type()) {
        case QEvent::FocusIn: focusIn(box); break;
        case QEvent::FocusOut:
            if (box == w_.txtY) w_.Command1->setDefault(false);
            break;
        case QEvent::KeyPress: return keyPress(box, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: return inputMethod(box, static_cast<QInputMethodEvent*>(event));
        default: break;
        }
        return false;
    }

private:
    bool isPointBox(const QLineEdit* box) const { return box == w_.txtP || box == w_.txtX || box == w_.txtY; }
    bool isValueBox(const QLineEdit* box) const { return box == w_.txtX || box == w_.txtY; }

    void focusIn(QLineEdit* box)
    {
        if (isPointBox(box)) {
            // an open text panel closes; its own handling then moves the focus into the name box
            w_.Check1->setChecked(false);
            w_.Check4->setChecked(false);
        }
        if (box == w_.txtY) w_.Command1->setDefault(true);
        // after the click that gave the focus has placed the cursor
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }

    // The box that Enter moves to, or null.
    QWidget* nextOnEnter(const QLineEdit* box) const
    {
        if (box == w_.txtP) return w_.txtX;
        if (box == w_.txtX) return w_.txtY;
        if (box == w_.Text4[0]) return w_.Text4[1];
        if (box == w_.Text4[1]) return w_.txtP;
        if (box == w_.Text5[0]) return w_.Text5[1];
        if (box == w_.Text5[1]) return w_.txtX;
        if (box == w_.Text6) return w_.Command15[0];
        return nullptr;
    }

    // The characters a box takes as a blank: the ideographic space everywhere, "*" in the prefix and
    // suffix (both would break the blank-separated records the names end up in).
    bool becomesBlank(const QLineEdit* box, QChar c) const
    {
        if (c == ideographicSpace) return true;
        return c == QChar('*') && (box == w_.Text4[0] || box == w_.Text4[1]);
    }

    bool keyPress(QLineEdit* box, QKeyEvent* key)
    {
        if (isEnter(key)) {
            if (box == w_.txtY) {
                if (w_.Command1->isEnabled() && w_.Command1->isVisible())
                    w_.Command1->click();
                else
                    w_.Command1->setFocus();
            } else if (QWidget* next = nextOnEnter(box)) {
                next->setFocus();
            } else {
                return false;
            }
            return true;
        }
        if (!typesCharacter(key)) return false;
        const QChar c = key->text().at(0);
        if (isValueBox(box)) return !numberCharacter(c);
        if (box != w_.txtP && becomesBlank(box, c)) {
            box->insert(" ");
            return true;
        }
        return false;
    }

    bool inputMethod(QLineEdit* box, QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        if (commit.isEmpty() || box == w_.txtP) return false;
        QString replaced = commit;
        for (QChar& c : replaced)
            if (becomesBlank(box, c)) c = QChar(' ');
        if (replaced == commit) return false;
        QInputMethodEvent copy(event->preeditString(), event->attributes());
        copy.setCommitString(replaced, event->replacementStart(), event->replacementLength());
        QApplication::sendEvent(box, &copy);
        return true;
    }

    frmMain& w_;
};

}  // namespace

void frmMain::connectConversionHandlers()
{
    for (QLineEdit* box : {txtP, txtX, txtY}) {
        box->setMaxLength(32767);
        box->setValidator(new TypedTextValidator(box, typedLengthLimit, box != txtP));
    }
    // double-byte characters cannot be typed into X and Y
    txtX->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtY->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* filter = new PointInputFilter(*this);
    filter->setObjectName(pointInputFilterName);
    for (QLineEdit* box : {txtP, txtX, txtY, Text4[0], Text4[1], Text5[0], Text5[1], Text6})
        box->installEventFilter(filter);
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
