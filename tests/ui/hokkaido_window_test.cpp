// The Hokkaido tool's window on the scripted platform: settings, captions per target and unit, the key
// filter and Enter walk, typed points with their checks, erase.
#include "hokkaido_fixture.h"

#include "core/shared_state.h"
#include "tools/hokkaido/window/frmD.h"
#include "tools/hokkaido/hokkaido_projection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace ui_test;
using platform::MsgResult;

namespace {

using HokkaidoWindowTest = hokkaido_test::HokkaidoWindowFixture;

// Stored values edited by hand beyond any number, or beyond the systems: the tool opens with the default
// system and metres, as for any other value it cannot use.
TEST_F(HokkaidoWindowTest, StoredValuesBeyondAnyNumberOpenWithTheDefaults)
{
    // Each value is tried for both the system (OG) and the unit (KN): one that overflows a double,
    // two huge ones, and 4. The window is reset each time so the stored values are read again on
    // opening.
    for (const char* stored : {"1e999", "1e300", "-1e300", "4"}) {
        SCOPED_TRACE(stored);
        window.reset();
        store("OG", stored);
        store("KN", stored);
        frmD& d = open();
        EXPECT_TRUE(d.oldgen[static_cast<size_t>(hk::defaultOldSystemIndex)]->isChecked());
        EXPECT_FALSE(d.Check1->isChecked());
    }
}

TEST_F(HokkaidoWindowTest, OpensWithTheStoredSystemAndUnit)
{
    // System 8 and unit 1 (ken) must come back as the checked system, the ticked unit box, and the
    // origin shown in ken.
    store("OG", "8");
    store("KN", "1");
    frmD& d = open();
    EXPECT_EQ(d.windowTitle(), "道庁座標変換");
    EXPECT_TRUE(d.oldgen[8]->isChecked());
    EXPECT_EQ(d.oldgen[8]->text(), "旧道庁座標 東部原点");
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_EQ(d.Check1->text(), " 単位：間");
    EXPECT_EQ(d.txtXo->text(), "250000.000");
    EXPECT_EQ(d.txtYo->text(), "100000.000");
    EXPECT_TRUE(d.Option1[0]->isChecked());

    // Choosing another system stores it at once, without waiting for the window to close.
    d.oldgen[5]->click();
    EXPECT_EQ(setting("OG"), "5");
    // The typed origin is not kept: toggling the unit stores KN 0 and refills both origin boxes in
    // metres for the chosen system.
    d.txtXo->setText("1");
    d.Check1->click();
    EXPECT_EQ(setting("KN"), "0");
    EXPECT_EQ(d.Check1->text(), " 単位：ｍ");
    EXPECT_EQ(d.txtXo->text(), "454545.455");
    EXPECT_EQ(d.txtYo->text(), "181818.182");
}

TEST_F(HokkaidoWindowTest, ListTitlesFollowTargetAndUnit)
{
    frmD& d = open();
    // A string of n half-width blanks, which pads the caption columns.
    auto sp_ = [](int n) { return QString(n, ' '); };
    struct Case {
        int target;
        bool ken;
        QString group;
        QString columns;
    } cases[] = {
        {0, false, sp_(31) + "道庁座標" + sp_(24) + "日本測地系",
         sp_(6) + "点名" + sp_(13) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(10) + "Ｘ座標" + sp_(12) + "Ｙ座標"},
        {1, false, sp_(31) + "道庁座標" + sp_(24) + "日本測地系" + sp_(18) + "世界測地系(地殻変動前)",
         sp_(6) + "点名" + sp_(13) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(10) + "Ｘ座標" + sp_(12) + "Ｙ座標" + sp_(11) +
             "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(6) + "結果"},
        {2, false,
         sp_(31) + "道庁座標" + sp_(24) + "日本測地系" + sp_(18) + "世界測地系(地殻変動前)" + sp_(19) + "世界測地系(地殻変動後)",
         sp_(6) + "点名" + sp_(13) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(10) + "Ｘ座標" + sp_(12) + "Ｙ座標" + sp_(11) +
             "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(6) + "結果" + sp_(8) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(6) + "結果"},
        {3, false, sp_(30) + "日本測地系" + sp_(23) + "道庁座標",
         sp_(6) + "点名" + sp_(13) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(10) + "Ｘ座標" + sp_(10) + "Ｙ座標"},
        {3, true, sp_(30) + "日本測地系" + sp_(21) + "道庁座標(間)",
         sp_(6) + "点名" + sp_(13) + "Ｘ座標" + sp_(11) + "Ｙ座標" + sp_(10) + "Ｘ座標" + sp_(10) + "Ｙ座標"},
    };
    for (const Case& c : cases) {
        if (d.Check1->isChecked() != c.ken) d.Check1->click();
        d.Option1[c.target]->click();
        EXPECT_EQ(d.Label3->text(), c.group) << c.target;
        EXPECT_EQ(d.Label2->text(), c.columns) << c.target;
        // Target 2 cannot take a typed point, so Command1 is disabled and the focus moves to
        // Command2, the file run.
        EXPECT_EQ(d.Command1->isEnabled(), c.target != 2);
        if (c.target == 2) {
            EXPECT_TRUE(d.Command2->hasFocus());
        }
    }
    // the unit changes the title of OldHokkaido only while it is the target
    d.Check1->click();
    // The loop ends on target 3 in ken, so this click switches back to metres and drops "(間)" from
    // the caption.
    EXPECT_EQ(d.Label3->text(), sp_(30) + "日本測地系" + sp_(23) + "道庁座標");
}

TEST_F(HokkaidoWindowTest, BoxesTakeDigitsAndWalkOnEnter)
{
    frmD& d = open();
    d.Text1[0]->setFocus();
    // The key filter keeps digits and "-", ".", "/" only, so "a1-./9Z" becomes "1-./9".
    type(d.Text1[0], "a1-./9Z");
    EXPECT_EQ(d.Text1[0]->text(), "1-./9");
    pressEnter(d.Text1[0]);
    EXPECT_TRUE(d.Text1[1]->hasFocus());
    type(d.Text1[1], "454545.455x");
    pressEnter(d.Text1[1]);
    EXPECT_TRUE(d.Text1[2]->hasFocus());
    type(d.Text1[2], "181818.182");
    pressEnter(d.Text1[2]);  // 変換
    ASSERT_EQ(d.List1->count(), 1);
    // A row begins with the name padded to 16 characters and then X and Y with eight decimals,
    // each field followed by a blank and a comma.
    EXPECT_TRUE(d.List1->item(0)->text().startsWith("1-./9           ,454545.45500000 ,181818.18200000 ,"));
}

TEST_F(HokkaidoWindowTest, TypedPointsAreCheckedBeforeTheyAreListed)
{
    frmD& d = open();
    struct Case {
        const char* xo;
        const char* x;
        const char* y;
        const char* message;
        const char* title;
    } cases[] = {
        {"454545.455", "", "181818.182", "Xを入力して下さい。", "Tolv TOOL 4"},
        {"454545.455", "454545.455", " ", "Yを入力して下さい。", "Tolv TOOL 4"},
        {"45454x", "454545.455", "181818.182", "旧原点座標を正しく入力して下さい。", "Tolv TOOL 4"},
        {"", "454545.455", "181818.182", "旧原点座標を正しく入力して下さい。", "Tolv TOOL 4"},
        // absurd: the projection cannot take it
        {"454545.455", "454545.455", "99999999", "入力データの形式や大きさをチェックして下さい。", "tolvtool"},
    };
    for (const Case& c : cases) {
        sp.boxes.clear();
        d.txtXo->setText(c.xo);
        typePoint(d, "P", c.x, c.y);
        // Each check shows exactly one box, answered here. After it the list stays empty and the
        // settings stay unlocked.
        sp.answerNext(MsgResult::Ok);
        d.Command1->click();
        ASSERT_EQ(sp.boxes.size(), 1u) << c.message;
        EXPECT_EQ(sp.boxes[0].text, c.message);
        EXPECT_EQ(sp.boxes[0].title, c.title);
        EXPECT_EQ(d.List1->count(), 0);
        EXPECT_TRUE(d.Frame1->isEnabled());
        EXPECT_TRUE(d.Frame11->isEnabled());
        EXPECT_TRUE(d.Command2->isEnabled());
    }
}

TEST_F(HokkaidoWindowTest, TypedPointsOfEachTargetLockTheSettingsUntilErased)
{
    frmD& d = open();
    // Index 11 is zone 12; the assert checks the zone origin the projection will use.
    window->cmbPara->setCurrentIndex(11);  // zone 12
    ASSERT_EQ(core::zoneOriginLon, 1421500.);
    typePoint(d, "P1", "504545.455", "211818.182");
    d.Command1->click();
    ASSERT_EQ(d.List1->count(), 1);
    const QString row = d.List1->item(0)->text();
    // Each field takes 17 characters (16 plus a comma), so the first three end at 51. The zone X
    // starts at 51 and Y at 68, and the row is 84 characters long.
    EXPECT_EQ(row.left(51), "P1              ,504545.45500000 ,211818.18200000 ,");
    EXPECT_NEAR(row.mid(51, 16).toDouble(), 161095.3965, 1e-3);
    EXPECT_NEAR(row.mid(68, 16).toDouble(), 30370.8587, 1e-3);
    EXPECT_EQ(row.size(), 17 + 67);
    // The X box is refilled with the value as formatted in the row.
    EXPECT_EQ(d.Text1[1]->text(), "504545.45500000");
    // Once a row exists, the system, target and file-run controls are locked; output, erase, back
    // and print stay available.
    for (QWidget* c : std::initializer_list<QWidget*>{d.Frame1, d.Frame11, d.Command2, d.Command5, d.Command6})
        EXPECT_FALSE(c->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{d.Command1, d.Command3, d.Command4, d.Command7, d.Command8})
        EXPECT_TRUE(c->isEnabled());

    // Answering No to the erase question keeps the row.
    sp.answerNext(MsgResult::No);
    d.Command4->click();
    EXPECT_EQ(d.List1->count(), 1);
    sp.answerNext(MsgResult::Yes);
    d.Command4->click();
    EXPECT_EQ(sp.boxes.back().text, "すべて消去します。よろしいですか？");
    EXPECT_EQ(d.List1->count(), 0);
    EXPECT_TRUE(d.Text1[1]->text().isEmpty());
    EXPECT_TRUE(d.Frame1->isEnabled());
    EXPECT_TRUE(d.Command2->isEnabled());

    // back to old coordinates from the zone
    d.Option1[3]->click();
    typePoint(d, "Q", "161095.3965", "30370.8587");
    d.Command1->click();
    ASSERT_EQ(d.List1->count(), 1);
    const QString back = d.List1->item(0)->text();
    EXPECT_NEAR(back.mid(51, 16).toDouble(), 504545.455, 1e-3);
    EXPECT_NEAR(back.mid(68, 16).toDouble(), 211818.182, 1e-3);
}

// A name pasted with a comma in it: the comma cannot split the row, so the row's fields and the saved
// SIMA record keep the point's coordinates.
TEST_F(HokkaidoWindowTest, APastedCommaInTheNameDoesNotShiftTheFields)
{
    frmD& d = open();
    typePoint(d, "P1", "504545.455", "211818.182");
    d.Command1->click();
    typePoint(d, "A,B", "504545.455", "211818.182");
    d.Command1->click();
    ASSERT_EQ(d.List1->count(), 2);
    const std::string plain = widgets::s(d.List1->item(0)->text());
    const std::string pasted = widgets::s(d.List1->item(1)->text());
    // Everything from the first comma onward is identical for both rows, so the name's comma did
    // not add a field.
    EXPECT_EQ(pasted.substr(pasted.find(',')), plain.substr(plain.find(',')));
    // The comma is replaced by "､" and the name is padded to 16 characters like any other.
    EXPECT_EQ(pasted.substr(0, pasted.find(',')), "A､B             ");

    const std::string out = folder.path().toStdString() + "/typed.sim";
    sp.chooseNextFile(out);
    d.Command3->click();
    std::vector<std::string> records;
    std::string line;
    rt::TextFileReader in(out);
    while (in.readLine(line))
        if (line.starts_with("A01,")) records.push_back(line);
    ASSERT_EQ(records.size(), 2u);
    const std::string coordinates = records[0].substr(records[0].find(",P1,") + 4);
    EXPECT_FALSE(coordinates.empty());
    // The second record has number 2, the replaced name, and the same coordinate fields as P1.
    EXPECT_EQ(records[1], "A01,2,A､B," + coordinates);
}

TEST_F(HokkaidoWindowTest, BackAsksOnlyWithRowsTheCloseBoxAlways)
{
    {
        frmD& d = open();
        // the close box always asks; No keeps the window
        sp.answerNext(MsgResult::No);
        // Closing the window always asks, even with an empty list.
        d.close();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "終了してもよろしいですか？");
        EXPECT_EQ(sp.boxes[0].title, "道庁座標変換");
        ASSERT_EQ(window->toolWindow(), &d);
        // a row: back asks, No keeps it
        typePoint(d, "P", "454545.455", "181818.182");
        d.Command1->click();
        ASSERT_EQ(d.List1->count(), 1);
        sp.answerNext(MsgResult::No);
        d.Command7->click();
        EXPECT_EQ(sp.boxes.back().text, "メイン画面に戻ります。よろしいですか？");
        EXPECT_EQ(sp.boxes.back().title, "道庁座標変換");
        EXPECT_EQ(window->toolWindow(), &d);
        // erased: back asks nothing
        sp.answerNext(MsgResult::Yes);
        d.Command4->click();
        const size_t before = sp.boxes.size();
        d.Command7->click();
        // Leaving the tool deletes it later, so deferred deletes are run before toolWindow() is
        // checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(sp.boxes.size(), before);
        EXPECT_EQ(window->toolWindow(), nullptr);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(HokkaidoWindowTest, NeverSmallerThanItsMinimum)
{
    frmD& d = open();
    // 9000 by 6000 twips is below the minimum; the window must stay at 12000 by 9000 twips, with
    // the list at its full size.
    d.resize(widgets::px(9000), widgets::px(6000));
    QApplication::processEvents();
    EXPECT_TWIPS(widthOf(&d), 12000);
    EXPECT_TWIPS(heightOf(&d), 9000);
    EXPECT_TWIPS(widthOf(d.List1), 11655);
    EXPECT_TWIPS(heightOf(d.List1), 5640);
}

}  // namespace
