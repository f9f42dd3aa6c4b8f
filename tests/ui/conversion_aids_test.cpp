// The point input around the conversions: serial numbering, prefix, suffix and omitted upper digits
// (applied once, also when a selected row is corrected), the search, the selection of each layout, the
// key filters and the focus walk of the input boxes.
#include "conversion_fixture.h"

#include <QGroupBox>
#include <QKeyEvent>

using namespace ui_test;
using core::CoordinateRoute;
using mainwindow::s;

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
