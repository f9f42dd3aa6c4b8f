// Registering and deleting extraction patterns: the record built from the controls, "ptn.dat" rewritten
// (CP932, CRLF, only the user's patterns) and read back at the next start, and a failed write that keeps
// the stored patterns.
#include "ui_fixture.h"

#include "mainwindow/data/pattern_record.h"
#include "runtime/sjis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ui_test;
using platform::MsgResult;

namespace {

class PatternStoreTest : public MainWindowTest {
protected:
    std::string storePath() const { return programPath("ptn.dat"); }
    std::string storeBytes() const { return rt::readFileBytes(storePath()); }
    // The controls of a pattern: comma-delimited, name column "04", half-width lines excluded, "%" and
    // two empty exclusions.
    static void fillPattern(frmMain& w, const QString& name)
    {
        w.Option6[1]->setChecked(true);
        w.Text7[0]->setText("04");
        w.Text7[1]->setText("1");
        w.Text7[2]->setText("2");
        w.Text7[3]->setText("3");
        w.Check9[1]->setChecked(true);
        w.Text8[0]->setText("%");
        w.Text8[1]->clear();
        w.Text8[2]->setText("$");
        w.Text8[3]->clear();
        w.Text8[4]->setText("!");
        w.Text1->setText(name);
    }
    void registerAnswering(frmMain& w, MsgResult answer)
    {
        sp.answerNext(answer);
        w.Command12[0]->click();
    }
};

TEST_F(PatternStoreTest, RegisteredPatternIsStoredAndComesBackAtTheNextStart)
{
    {
        frmMain& w = start();
        fillPattern(w, "新 しい*パターン");
        registerAnswering(w, MsgResult::Yes);
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "現在のパターンをシステムに記憶しますか？");
        EXPECT_EQ(sp.boxes[0].title, "確認");
        EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Question);
        ASSERT_EQ(w.Combo2->count(), 2);
        EXPECT_EQ(w.Combo2->currentIndex(), 1);
        EXPECT_EQ(w.Combo2->itemText(1), "新しいパターン");
        EXPECT_EQ(w.Text1->text(), "新しいパターン");
        EXPECT_EQ(setting("pat"), "1");
        EXPECT_EQ(storeBytes(), rt::utf8ToCp932("1 04 1 2 3 1 % * $ * ! 新しいパターン") + "\r\n");
        EXPECT_FALSE(rt::fileExists(storePath() + ".tmp"));
    }
    window.reset();
    frmMain& again = start();
    ASSERT_EQ(again.Combo2->count(), 2);
    EXPECT_EQ(again.Combo2->currentIndex(), 1);
    EXPECT_TRUE(again.Option6[1]->isChecked());
    EXPECT_EQ(again.Text7[0]->text(), "04") << "as typed";
    EXPECT_EQ(again.Text7[3]->text(), "3");
    EXPECT_TRUE(again.Check9[1]->isChecked());
    EXPECT_EQ(again.Text8[0]->text(), "%");
    EXPECT_EQ(again.Text8[1]->text(), "") << "\"*\" reads as an empty box";
    EXPECT_EQ(again.Text8[4]->text(), "!");
    EXPECT_EQ(again.Text1->text(), "新しいパターン");
}

TEST_F(PatternStoreTest, RefusedRegistrationsStoreNothing)
{
    frmMain& w = start();
    fillPattern(w, "p");
    w.Text7[1]->setText("4");  // equal to the name column
    w.Command12[0]->click();
    EXPECT_TRUE(sp.boxes.empty()) << "a wrong column only moves the focus";
    w.Text7[1]->setText("1");

    w.Text1->clear();
    sp.answerNext(MsgResult::Ok);
    w.Command12[0]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "パターン名を入力してください。");
    EXPECT_EQ(sp.boxes[0].title, "エラー");
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Information);

    w.Text1->setText("p");
    w.Text7[3]->setText("0");
    registerAnswering(w, MsgResult::No);
    EXPECT_EQ(w.Text7[3]->text(), "1") << "the start line is mended before the question";
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_FALSE(rt::fileExists(storePath()));
}

TEST_F(PatternStoreTest, BlanksCannotShiftTheFields)
{
    frmMain& w = start();
    fillPattern(w, " *** ");
    w.Text7[2]->setText(" 7");
    w.Text7[3]->setText("1 0");  // read as 10
    w.Text8[3]->setText(" ");
    registerAnswering(w, MsgResult::Yes);
    const std::string record = w.List3.back().toStdString();
    EXPECT_EQ(record, "1 04 1 7 10 1 % * $ * ! ");
    EXPECT_EQ(mainwindow::patternName(record), "") << "a name of blanks and asterisks is stored empty";
    EXPECT_TRUE(mainwindow::parsePatternRecord(record).wellFormed);
}

TEST_F(PatternStoreTest, DeletingRewritesTheStoreAndAlwaysSelectsTheBuiltInPattern)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writeLines(storePath(), {"1 2 3 4 5 0 % * * * * one", "2 5 6 7 1 2 * * * * * two"});
    store("pat", "2");
    frmMain& w = start();
    ASSERT_EQ(w.Combo2->count(), 3);

    // No: nothing deleted, but the built-in pattern is applied
    sp.answerNext(MsgResult::No);
    w.Command12[1]->click();
    EXPECT_EQ(w.Combo2->count(), 3);
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
    EXPECT_EQ(w.Text7[0]->text(), "3");
    EXPECT_TRUE(w.Option6[0]->isChecked());

    // on the built-in pattern the button does nothing
    w.Command12[1]->click();
    EXPECT_EQ(sp.boxes.size(), 1u);

    w.Combo2->setCurrentIndex(1);
    sp.answerNext(MsgResult::Yes);
    w.Command12[1]->click();
    EXPECT_EQ(sp.boxes.back().text, "選択したパターンを削除してもよろしいですか？");
    ASSERT_EQ(w.Combo2->count(), 2);
    EXPECT_EQ(w.Combo2->itemText(1), "two");
    EXPECT_EQ(w.List3.size(), 2);
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
    EXPECT_EQ(w.Text7[0]->text(), "3");
    EXPECT_EQ(setting("pat"), "0");
    EXPECT_EQ(storeBytes(), "2 5 6 7 1 2 * * * * * two\r\n");

    // the last user pattern takes the file with it; the next registration makes it again
    w.Combo2->setCurrentIndex(1);
    sp.answerNext(MsgResult::Yes);
    w.Command12[1]->click();
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_FALSE(rt::fileExists(storePath()));
    fillPattern(w, "three");
    registerAnswering(w, MsgResult::Yes);
    EXPECT_EQ(storeBytes(), "1 04 1 2 3 1 % * $ * ! three\r\n");
}

TEST_F(PatternStoreTest, FailedWriteKeepsTheStoredPatterns)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writeLines(storePath(), {"1 2 3 4 5 0 % * * * * one", "2 5 6 7 1 2 * * * * * two"});
    const std::string before = storeBytes();
    frmMain& w = start();
    // the temporary file cannot be made: a folder stands in its way
    QDir().mkpath(QString::fromStdString(storePath() + ".tmp"));

    fillPattern(w, "three");
    sp.answerNext(MsgResult::Yes);
    sp.answerNext(MsgResult::Ok);
    w.Command12[0]->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].title, "エラー");
    EXPECT_NE(sp.boxes[1].text.find("ptn.dat"), std::string::npos);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(w.Combo2->count(), 3) << "the list still matches the file";

    w.Combo2->setCurrentIndex(1);
    sp.answerNext(MsgResult::Yes);
    sp.answerNext(MsgResult::Ok);
    w.Command12[1]->click();
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(w.Combo2->count(), 3);
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
}

// A ptn.dat that could not be read at start-up holds patterns the program does not know: writing the
// store back from memory would lose them, so registering is refused and the file stays as it is.
TEST_F(PatternStoreTest, UnreadStoreIsNeitherReplacedNorDeleted)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writeLines(storePath(), {"1 2 3 4 5 0 % * * * * one", "2 5 6 7 1 2 * * * * * two"});
    const std::string before = storeBytes();
    frmMain& w = startWithUnreadable(storePath());
    ASSERT_EQ(w.Combo2->count(), 1);

    fillPattern(w, "three");
    registerAnswering(w, MsgResult::Yes);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "ﾊﾟﾀｰﾝﾌｧｲﾙ「" + storePath() + "」を読み込めなかったため、\r\n登録・削除できません。");
    EXPECT_EQ(sp.boxes[0].title, "エラー");
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_EQ(w.List3.size(), 1);
    EXPECT_TRUE(sp.scriptDone());
}

// The built-in pattern shown in place of a ptn.dat that could not be read is no choice of the user's:
// the saved "pat" stays through the options page and the exit, until the user chooses a pattern.
TEST_F(PatternStoreTest, UnreadStoreKeepsTheSavedChoice)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writeLines(storePath(), {"1 2 3 4 5 0 % * * * * one", "2 5 6 7 1 2 * * * * * two"});
    store("pat", "2");
    {
        frmMain& w = startWithUnreadable(storePath());
        ASSERT_EQ(w.Combo2->currentIndex(), 0);
        EXPECT_EQ(w.Text7[0]->text(), "3") << "the built-in pattern's controls";
        EXPECT_EQ(setting("pat"), "2");
        w.Command7->click();
        w.Command7->click();
        sp.answerNext(MsgResult::Yes);
        w.Command6->click();
        EXPECT_EQ(setting("pat"), "2");
    }
    {
        window.reset();
        frmMain& w = start();
        EXPECT_EQ(w.Combo2->currentIndex(), 2);
        EXPECT_EQ(w.Text7[0]->text(), "5");
    }
    {
        // a choice the user makes is saved, the built-in pattern too
        window.reset();
        frmMain& w = startWithUnreadable(storePath());
        w.Command7->click();
        emit w.Combo2->activated(0);
        w.Command7->click();
        EXPECT_EQ(setting("pat"), "0");
    }
}

TEST_F(PatternStoreTest, ClearAndTheNameBox)
{
    frmMain& w = start();
    fillPattern(w, "x");
    w.Command12[2]->click();
    EXPECT_FALSE(w.Check9[0]->isChecked());
    EXPECT_FALSE(w.Check9[1]->isChecked());
    for (QLineEdit* box : w.Text8) EXPECT_EQ(box->text(), "");

    w.Text1->clear();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3000)));
    QApplication::sendEvent(w.Text1, &space);
    EXPECT_EQ(w.Text1->text(), " ");
}

}  // namespace

namespace {

TEST_F(PatternStoreTest, StartLineTooLargeToReadIsNoCrash)
{
    frmMain& w = start();
    w.Text7[3]->setText("9e999");
    EXPECT_EQ(setting("TS"), "0");
    fillPattern(w, "big");
    w.Text7[3]->setText("9e999");
    registerAnswering(w, MsgResult::Yes);
    EXPECT_EQ(w.Text7[3]->text(), "1") << "read as no start line at all";
}

}  // namespace
