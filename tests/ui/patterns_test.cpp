// The extraction-pattern controls and the pattern record.
#include "ui_fixture.h"

#include "mainwindow/data/pattern_record.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

using namespace ui_test;

namespace {

class PatternTest : public MainWindowTest {};

// Sends one key press straight to the widget, without needing focus; the text carries the typed
// character, so a key code with U+3000 or " " exercises the boxes' own key handling.
void type(QWidget* w, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

TEST_F(PatternTest, ChoosingPatternsFillsTheControls)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    // Two user records after the built-in pattern make three entries; index 2 is "二", whose class
    // field 2 clears both class boxes and whose column "04" is saved to TP as "4" while the box
    // keeps "04".
    writeLines(programPath("ptn.dat"), {"1 2 3 4 5 0 % * * * * 名前", "2 04 1 2 1 2 * * * * * 二"});
    frmMain& w = start();
    ASSERT_EQ(w.Combo2->count(), 3);
    w.Check9[1]->setChecked(true);
    w.Combo2->setCurrentIndex(2);
    EXPECT_TRUE(w.Option6[2]->isChecked());
    EXPECT_EQ(w.Text7[0]->text(), "04") << "columns stay as written";
    EXPECT_FALSE(w.Check9[0]->isChecked());
    EXPECT_FALSE(w.Check9[1]->isChecked());
    EXPECT_EQ(setting("TZ"), "2");
    EXPECT_EQ(setting("TP"), "4");
    EXPECT_EQ(setting("pat"), "2");
    EXPECT_EQ(w.Text1->text(), "二");

    // Index 0 is the built-in pattern, which restores column 3, exclusion "#" and the saved choice
    // "0".
    w.Combo2->setCurrentIndex(0);
    EXPECT_TRUE(w.Option6[0]->isChecked());
    EXPECT_EQ(w.Text7[0]->text(), "3");
    EXPECT_EQ(w.Text8[0]->text(), "#");
    EXPECT_EQ(setting("pat"), "0");
    EXPECT_EQ(w.Text1->text(), "TKY2JGD・PatchJGD形式");
}

// Checking one class box unchecks the other; TZ is 0 for the first box, 1 for the second and 2 for
// neither.
TEST_F(PatternTest, ClassBoxesExcludeEachOther)
{
    frmMain& w = start();
    w.Check9[0]->setChecked(true);
    EXPECT_EQ(setting("TZ"), "0");
    w.Check9[1]->setChecked(true);
    EXPECT_FALSE(w.Check9[0]->isChecked());
    EXPECT_EQ(setting("TZ"), "1");
    w.Check9[1]->setChecked(false);
    EXPECT_EQ(setting("TZ"), "2");
}

TEST_F(PatternTest, TypedKeysOfTheBoxes)
{
    frmMain& w = start();
    w.Text8[0]->clear();
    // A blank typed into an empty exclusion box becomes "*"; an ideographic space typed into a
    // column box becomes a half-width blank, and a cleared name column saves TP as "0".
    type(w.Text8[0], Qt::Key_Space, " ");
    EXPECT_EQ(w.Text8[0]->text(), "*");
    EXPECT_EQ(setting("TZ1"), "0");
    w.Text8[2]->setText("7");
    EXPECT_EQ(setting("TZ3"), "7");
    w.Text7[1]->clear();
    type(w.Text7[1], Qt::Key_unknown, QString(QChar(0x3000)));
    EXPECT_EQ(w.Text7[1]->text(), " ");
    w.Text7[0]->setText("12");
    EXPECT_EQ(setting("TP"), "12");
    w.Text7[0]->clear();
    EXPECT_EQ(setting("TP"), "0");
}

TEST_F(PatternTest, ChoosingTheShownPatternAgainUndoesHandEdits)
{
    frmMain& w = start();
    ASSERT_EQ(w.Combo2->currentIndex(), 0);
    w.Text7[0]->setText("9");
    w.Text8[0]->setText("%");
    w.Check9[0]->setChecked(true);
    // activated is emitted even when the index stays the same, unlike currentIndexChanged, so this
    // reapplies the shown pattern over the hand edits.
    emit w.Combo2->activated(0);  // the list's click on the pattern already shown
    EXPECT_EQ(w.Text7[0]->text(), "3");
    EXPECT_EQ(w.Text8[0]->text(), "#");
    EXPECT_FALSE(w.Check9[0]->isChecked());
    EXPECT_EQ(setting("TP"), "3");
    EXPECT_EQ(setting("TZ"), "2");
}

TEST_F(PatternTest, EnterMovesTheFocusAndTheStartNumberNamesThePoint)
{
    frmMain& w = start();
    // Focus checks need a shown, active window; processEvents lets the pending events run before
    // focus is set.
    w.show();
    w.activateWindow();
    w.ToOption();
    QApplication::processEvents();

    // an empty column box keeps the focus; a filled one hands it on
    w.Text7[0]->setFocus();
    w.Text7[0]->clear();
    type(w.Text7[0], Qt::Key_Return, "\r");
    EXPECT_EQ(QApplication::focusWidget(), w.Text7[0]);
    w.Text7[0]->setText("3");
    type(w.Text7[0], Qt::Key_Return, "\r");
    EXPECT_EQ(QApplication::focusWidget(), w.Text7[1]);

    // the fifth exclusion box hands the focus to the pattern name, empty or not
    w.Text8[4]->setFocus();
    w.Text8[4]->clear();
    type(w.Text8[4], Qt::Key_Return, "\r");
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);

    // a changed start number is the next point's name
    w.Check2->setChecked(true);
    w.Text7[4]->setText("25");
    EXPECT_EQ(w.txtP->text(), "25");
}

TEST(PatternRecord, FieldsAndNames)
{
    const auto p = mainwindow::parsePatternRecord("1 2 3 4 5 0 % * * * * 名前");
    EXPECT_TRUE(p.wellFormed);
    EXPECT_EQ(p.delimiter, 1);
    EXPECT_EQ(p.columns[3], "5");
    EXPECT_EQ(p.leadCharClass, 0);
    EXPECT_EQ(p.exclude[0], "%");
    EXPECT_EQ(p.exclude[1], "");
    // Three fields are too few: wellFormed is false, the delimiter 7 reads as 0, missing columns
    // stay empty and the class falls back to 2.
    const auto bad = mainwindow::parsePatternRecord("7 1 2");
    EXPECT_FALSE(bad.wellFormed);
    EXPECT_EQ(bad.delimiter, 0);
    EXPECT_EQ(bad.columns[1], "2");
    EXPECT_EQ(bad.columns[2], "");
    EXPECT_EQ(bad.leadCharClass, 2);
    // The name is everything after the eleventh field, inner blanks kept; a record with fewer
    // fields is its own name.
    EXPECT_EQ(mainwindow::patternName("0 3 1 2 1 2 # * * * * a b  c"), "a b  c");
    EXPECT_EQ(mainwindow::patternName("0 3 1"), "0 3 1");
}

}  // namespace
