// The point input around the conversions: serial numbering, prefix, suffix and omitted upper digits
// (applied once, also when a selected row is corrected), the search, the selection of each layout, the
// key filters and the focus walk of the input boxes.
#include "conversion_fixture.h"

#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <memory>

using namespace ui_test;
using core::CoordinateRoute;
using widgets::s;

namespace {

void key(QWidget* target, Qt::Key k, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}
void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text) key(target, Qt::Key_unknown, QString(c));
}
void shortcut(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(target, &press);
}

// The four ways a text is pasted or dropped into a box; each puts `text` in place of the box's selection.
enum class PasteWay { CtrlV, ShiftInsert, ContextMenu, Drop };
void paste(QLineEdit* box, PasteWay way, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case PasteWay::CtrlV: shortcut(box, Qt::Key_V, Qt::ControlModifier); break;
    case PasteWay::ShiftInsert: shortcut(box, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteWay::ContextMenu: {
        // the box's own menu, its paste entry found by the text the box gives it (translated or not)
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().section('\t', 0, 0) == pasteText) action = a;
        ASSERT_NE(action, nullptr);
        action->trigger();
        break;
    }
    case PasteWay::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF at(box->width() - 2.0, box->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
}

// A left click on a row of the list, where the mouse would give it.
void clickRow(QListWidget* list, int row)
{
    QWidget* viewport = list->viewport();
    const QPointF at = list->visualItemRect(list->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
}

class ConversionAidsTest : public PointConversionTest {
protected:
    void SetUp() override
    {
        open();
        chooseFormats(1, 1, 0, 0);
        chooseKind(2);
    }
    void showWindow()
    {
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(ConversionAidsTest, NamingAndUpperDigitsApplyOnceAlsoWhenCorrecting)
{
    frmMain& w = *window;
    showWindow();
    w.Check2->setChecked(true);
    EXPECT_EQ(s(w.txtP->text()), "1");
    EXPECT_TRUE(w.Text7[4]->isEnabled());
    w.Text4[0]->setText("No.");
    w.Text4[1]->setText("-a");
    w.Check3->setChecked(true);
    EXPECT_TRUE(w.Text5[0]->isEnabled());
    w.Text5[0]->setText("12");
    w.Text5[1]->setText("34");
    for (const char* x : {"345.1", "345.2", "345.3"}) {
        w.txtX->setText(x);
        w.txtY->setText("567.89");
        w.convertNewPoint();
    }
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(row(1).substr(0, 51), "No.2-a                  12345.200        34567.890 ");
    EXPECT_EQ(s(w.txtP->text()), "4");
    EXPECT_EQ(QApplication::focusWidget(), w.txtX);
    const std::string second = row(1);

    // the selected row comes back whole; correcting it unchanged changes nothing
    select(1);
    EXPECT_EQ(s(w.txtP->text()), "No.2-a");
    EXPECT_EQ(s(w.txtX->text()), "12345.200");
    correctSelected();
    EXPECT_EQ(row(1), second);
    EXPECT_EQ(s(w.txtP->text()), "4");  // ready for the next new point again
    EXPECT_EQ(w.selectedRow(), -1);       // so the boxes are no longer taken for the row's

    // an edited value is taken as it stands, the name too
    select(1);
    w.txtX->setText("12399");
    correctSelected();
    EXPECT_EQ(row(1).substr(0, 51), "No.2-a                  12399.000        34567.890 ");
    EXPECT_EQ(w.List1->count(), 3);

    // the next new point goes on with the series and the aids
    w.txtX->setText("345.4");
    w.txtY->setText("567.89");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(0, 51), "No.4-a                  12345.400        34567.890 ");
    EXPECT_EQ(s(w.txtP->text()), "5");

    // unchecking the upper digits empties and disables them; checking again starts empty
    w.Check3->setChecked(false);
    EXPECT_EQ(w.Text5[0]->text(), "");
    EXPECT_FALSE(w.Text5[1]->isEnabled());
    w.Check3->setChecked(true);
    EXPECT_EQ(w.Text5[1]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.Text5[0]);
}

TEST_F(ConversionAidsTest, SerialNumbersFromTheNameBox)
{
    frmMain& w = *window;
    w.Check2->setChecked(true);
    type("12.5", "1", "2");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(0, 17), "12               ");
    EXPECT_EQ(s(w.txtP->text()), "13");
    EXPECT_EQ(core::scratchCounter, 12);

    // checked again while rows exist: the box is emptied, and an empty box numbers 0
    w.Check2->setChecked(false);
    EXPECT_EQ(s(w.Text7[4]->text()), "1");
    EXPECT_FALSE(w.Text7[4]->isEnabled());
    w.Text7[4]->setEnabled(true);
    w.Check2->setChecked(true);
    EXPECT_EQ(w.txtP->text(), "");
    w.txtX->setText("1");
    w.txtY->setText("2");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(0, 17), "0                ");
    EXPECT_EQ(s(w.txtP->text()), "1");
}

TEST_F(ConversionAidsTest, SearchByNameBothWays)
{
    frmMain& w = *window;
    for (const char* name : {"Abc", "xyz", "Abd", "東京都千代田区一"}) {
        type(name, "1", "2");
        w.convertNewPoint();
    }
    w.Text6->setText("a");
    w.searchList(0);
    EXPECT_EQ(w.selectedRow(), -1);  // case counts
    w.Text6->setText("Ab");
    w.searchList(1);
    EXPECT_EQ(w.selectedRow(), -1);  // "△" has nothing above no selection
    w.searchList(0);
    EXPECT_EQ(w.selectedRow(), 0);
    EXPECT_EQ(s(w.txtP->text()), "Abc");
    w.searchList(0);
    EXPECT_EQ(w.selectedRow(), 2);
    EXPECT_EQ(s(w.txtP->text()), "Abd");
    w.searchList(0);
    EXPECT_EQ(w.selectedRow(), 2);  // no wrapping
    w.searchList(1);
    EXPECT_EQ(w.selectedRow(), 0);
    w.searchList(1);
    EXPECT_EQ(w.selectedRow(), 0);
    w.Text6->setText("千代田");
    w.searchList(0);
    EXPECT_EQ(w.selectedRow(), 3);
    EXPECT_EQ(s(w.txtP->text()), "東京都千代田区一");
    EXPECT_EQ(s(w.txtX->text()), "1.000");
}

TEST_F(ConversionAidsTest, SelectionOfEachLayoutFillsItsTargets)
{
    frmMain& w = *window;
    core::parHeader[1] = datumLine1;
    fillGrid([](int, int) { return 10.0; }, [](int, int) { return -12.0; });
    chooseKind(0);

    chooseRoute(CoordinateRoute::XyToXy);
    type("XY", "0", "0");
    w.convertNewPoint();
    w.Label10[0]->setText("kept");
    w.Label10[4]->clear();
    select(0);
    EXPECT_EQ(label(0), "kept");  // the short pair leaves the other labels
    EXPECT_NE(label(4), "");

    w.ToOption();
    chooseRoute(CoordinateRoute::BlToBl);
    type("BL", "360000", "1395000");
    w.convertNewPoint();
    w.Label10[0]->setText("gone");
    select(0);
    EXPECT_EQ(label(0), "");  // from latitude/longitude they are emptied
    EXPECT_EQ(label(4), "360010.00000");
    EXPECT_EQ(label(5), "1394948.00000");

    // a format conversion lists no rows of its own: only the name comes back
    w.List1->clearSelection();
    w.optWork[5]->setEnabled(true);
    w.optWork[5]->setChecked(true);
    w.txtX->setText("x");
    select(0);
    EXPECT_EQ(s(w.txtP->text()), "BL");
    EXPECT_EQ(s(w.txtX->text()), "x");
}

TEST_F(ConversionAidsTest, KeysAndTheFocusWalk)
{
    frmMain& w = *window;
    showWindow();
    w.txtX->setFocus();
    typeText(w.txtX, "1a2,b/3.-Ｘ");
    EXPECT_EQ(w.txtX->text(), "12/3.-");
    key(w.txtX, Qt::Key_Backspace);
    EXPECT_EQ(w.txtX->text(), "12/3.");
    key(w.txtX, Qt::Key_Return);
    EXPECT_EQ(w.txtX->text(), "12/3.");
    EXPECT_EQ(QApplication::focusWidget(), w.txtY);

    // typing stops at 16 characters; what the program writes stays whole
    w.txtY->clear();
    typeText(w.txtY, "12345678901234567");
    EXPECT_EQ(w.txtY->text(), "1234567890123456");
    w.txtY->setText("-1234567.12345679");
    EXPECT_EQ(w.txtY->text(), "-1234567.12345679");

    typeText(w.Text4[0], "N*o　");
    EXPECT_EQ(w.Text4[0]->text(), "N o ");
    w.Check3->setChecked(true);
    typeText(w.Text5[0], "1　2*");
    EXPECT_EQ(w.Text5[0]->text(), "1 2*");
    typeText(w.Text6, "a　b");
    EXPECT_EQ(w.Text6->text(), "a b");

    struct Step {
        QWidget* from;
        QWidget* to;
    };
    for (const Step& st : {Step{w.Text4[0], w.Text4[1]}, Step{w.Text4[1], w.txtP}, Step{w.txtP, w.txtX},
                           Step{w.Text5[0], w.Text5[1]}, Step{w.Text5[1], w.txtX}, Step{w.Text6, w.Command15[0]}}) {
        st.from->setFocus();
        key(st.from, Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), st.to) << st.from->metaObject()->className();
    }

    // Enter in Y converts the point, as the window's default button would
    w.Check3->setChecked(false);
    w.Text4[0]->clear();
    type("K", "0", "0");
    w.txtY->setFocus();
    EXPECT_TRUE(w.Command1->isDefault());
    key(w.txtY, Qt::Key_Return);
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(lastRow().substr(0, 17), "K                ");
    EXPECT_EQ(QApplication::focusWidget(), w.txtP);
    EXPECT_FALSE(w.Command1->isDefault());
}

// A paste or a drop puts into X and Y only what typing could: a text with any character the key filter
// drops is refused whole, so "12,345.678" never becomes a point at X = 12.
TEST_F(ConversionAidsTest, PastesAndDropsIntoXAndYTakeOnlyWhatTypingCould)
{
    frmMain& w = *window;
    showWindow();
    for (PasteWay way : {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::ContextMenu, PasteWay::Drop}) {
        SCOPED_TRACE(static_cast<int>(way));
        for (QLineEdit* box : {w.txtX, w.txtY}) {
            box->clear();
            box->setFocus();
            for (const char* refused : {"12,345.678", "1 2", "12345.678\t50", "Ｘ1", "12345678901234567"}) {
                paste(box, way, refused);
                EXPECT_EQ(s(box->text()), "") << refused;
            }
            paste(box, way, "-12345.678");
            EXPECT_EQ(s(box->text()), "-12345.678");
            box->selectAll();
            paste(box, way, "9,1");
            EXPECT_EQ(s(box->text()), "-12345.678");  // the selection is not lost to a refused paste
        }
    }

    // a program's text longer than the typing limit stays, and the box still refuses what typing could not
    w.txtX->setText("-1234567.12345679");
    w.txtX->setFocus();
    w.txtX->selectAll();
    paste(w.txtX, PasteWay::CtrlV, "12,345.678");
    EXPECT_EQ(s(w.txtX->text()), "-1234567.12345679");
    w.txtX->end(false);
    typeText(w.txtX, "1");
    EXPECT_EQ(s(w.txtX->text()), "-1234567.12345679");
    paste(w.txtX, PasteWay::CtrlV, "1");
    EXPECT_EQ(s(w.txtX->text()), "-1234567.12345679");

    // the name box takes any characters, up to its typing limit
    w.txtP->clear();
    w.txtP->setFocus();
    paste(w.txtP, PasteWay::CtrlV, "No.1,２");
    EXPECT_EQ(s(w.txtP->text()), "No.1,２");

    // the whole path: a refused paste leaves X empty, which is reported; an accepted one is listed
    w.txtX->clear();
    w.txtX->setFocus();
    paste(w.txtX, PasteWay::CtrlV, "12,345.678");
    w.txtY->setText("50");
    sp.answerNext(platform::MsgResult::Ok);
    w.Command1->click();
    EXPECT_EQ(sp.boxes.back().text, "Xを入力して下さい。");
    EXPECT_EQ(w.List1->count(), 0);
    w.txtP->setText("P");
    w.txtX->setFocus();
    paste(w.txtX, PasteWay::CtrlV, "12345.678");
    w.Command1->click();
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(lastRow().substr(0, 51), "P                       12345.678           50.000 ");
}

// The click sequence of a correction: a click on the row that is still selected loads it again, so
// "訂正(&B)" corrects that row with its own values, not with the point converted since.
TEST_F(ConversionAidsTest, ClickOnTheSelectedRowLoadsItAgain)
{
    frmMain& w = *window;
    showWindow();
    type("DC2", "100", "50");
    w.Command1->click();
    clickRow(w.List1, 0);
    EXPECT_EQ(w.selectedRow(), 0);
    EXPECT_EQ(s(w.txtP->text()), "DC2");
    const std::string dc2 = row(0);
    const std::string dc2Label = label(0);

    type("DC3", "300", "70");
    w.Command1->click();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.selectedRow(), 0);  // still highlighted
    EXPECT_EQ(s(w.txtX->text()), "300.000");

    clickRow(w.List1, 0);
    EXPECT_EQ(s(w.txtP->text()), "DC2");
    EXPECT_EQ(s(w.txtX->text()), "100.000");
    EXPECT_EQ(s(w.txtY->text()), "50.000");
    EXPECT_EQ(label(0), dc2Label);
    correctSelected();
    EXPECT_EQ(row(0), dc2);
    EXPECT_EQ(row(1).substr(0, 3), "DC3");
}

// A name with a character Shift_JIS cannot hold keeps it in the row, in the name box when the row is
// selected, and through a correction.
TEST_F(ConversionAidsTest, NameOutsideShiftJisSelectedAndCorrected)
{
    frmMain& w = *window;
    const QString name = QString::fromUtf8("\xF0\xA0\xAE\xB7野家");  // 𠮷野家
    type(name, "100", "50");
    w.convertNewPoint();
    type("B", "200", "60");
    w.convertNewPoint();
    const std::string listed = row(0);
    EXPECT_EQ(listed.substr(0, name.toUtf8().size()), name.toStdString());

    select(0);
    EXPECT_EQ(s(w.txtP->text()), s(name));
    correctSelected();
    EXPECT_EQ(row(0), listed);
    select(1);
    select(0);
    EXPECT_EQ(s(w.txtP->text()), s(name));
}

// After a correction the next serial number follows the last new point of the window, whatever a tool
// has counted in scratchCounter in between.
TEST_F(ConversionAidsTest, NextSerialNumberAfterACorrectionIsTheWindowsOwn)
{
    frmMain& w = *window;
    w.Check2->setChecked(true);
    for (const char* x : {"100", "200"}) {
        w.txtX->setText(x);
        w.txtY->setText("50");
        w.convertNewPoint();
    }
    EXPECT_EQ(s(w.txtP->text()), "3");
    select(0);
    core::scratchCounter = 53;  // the chain, Hokkaido, area and geometry tools count here
    correctSelected();
    EXPECT_EQ(s(w.txtP->text()), "3");
    w.txtX->setText("300");
    w.txtY->setText("50");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(0, 2), "3 ");
    EXPECT_EQ(s(w.txtP->text()), "4");
}

// The input boxes lose the focus while the window's destructor deletes them; their event handling must
// be gone by then (the sanitizer build reports the access to the dying window otherwise).
TEST_F(ConversionAidsTest, WindowClosesWithTheFocusInAnInputBox)
{
    for (int box = 0; box < 3; ++box) {
        if (!window) open();
        showWindow();
        QLineEdit* boxes[] = {window->txtP, window->txtX, window->txtY};
        boxes[box]->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), boxes[box]);
        window.reset();
        QApplication::processEvents();
    }
}

TEST_F(ConversionAidsTest, ClickingIntoTheInputClosesTheTextPanel)
{
    frmMain& w = *window;
    showWindow();
    w.Check4->setChecked(true);
    ASSERT_TRUE(w.Frame11->isVisible());
    w.txtX->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.Check4->isChecked());
    EXPECT_FALSE(w.Frame11->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtP);
}

}  // namespace
