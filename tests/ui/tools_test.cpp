// The options page and the tool navigation: opening and closing the page, the column check, the setting
// lock kept while the point list holds rows, each tool's preconditions, and the hand-over of the screen
// from the main window to a tool and back.
#include "ui_fixture.h"

#include "core/shared_messages.h"
#include "mainwindow/dir_controls.h"
#include "mainwindow/data/pattern_record.h"
#include "support/parfile_generator.h"
#include "tools/accuracy/window/frmK.h"
#include "tools/area/window/frmMenkei.h"
#include "tools/chain/window/frmW.h"
#include "tools/cogo/window/frmC.h"
#include "tools/height/window/frmG.h"
#include "tools/height/window/frmH.h"
#include "tools/hokkaido/window/frmD.h"
#include "tools/simakml/window/frmKML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

using namespace ui_test;
using platform::MsgResult;

namespace {

// The values are Combo3 indices, in the order the opening test checks: 0 is the settings item and
// 8 the SIMA→KML converter.
enum ToolIndex { settingsItem, accuracy, chain, hokkaido, area, cogo, height, geoid, simaKml };

class ToolsTest : public MainWindowTest {
protected:
    frmMain& startShown()
    {
        frmMain& w = start();
        w.show();
        // Lets the show finish so that later visibility and focus checks see the shown window.
        QApplication::processEvents();
        return w;
    }
    // Opens the page and chooses the tool with "次へ(&N)".
    static void choose(frmMain& w, int item)
    {
        // Command7 toggles the page, so it is clicked only when the page is hidden; a second click
        // would close it again.
        if (w.Frame8->isHidden()) w.Command7->click();
        w.Combo3->setCurrentIndex(item);
        w.Command13->click();
    }
    // A row in the point list, locked as a conversion leaves it.
    static void addRow(frmMain& w)
    {
        w.List1->addItem("1               -12345.678       23456.789");
        // kankyou3 runs after the row is added, so the settings lock reflects a non-empty list.
        w.kankyou3();
    }
    // Leaves the tool by its back button, answering the question; deletes a tool that closed.
    void leave(QPushButton* back, MsgResult answer)
    {
        // The answer is set before the click, because the question is asked inside the click.
        sp.answerNext(answer);
        back->click();
        // Without the flush, a tool that accepted Yes would still be returned by toolWindow().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Two header lines for main files; the patch and height files pass 16.
    void writePar(const std::string& name, const std::string& line1, int headerLines = 2)
    {
        testing_support::ParFileOptions o;
        o.line1 = line1;
        o.headerLines = headerLines;
        o.records = 30;
        testing_support::writeFileBytes(programPath(name), testing_support::generateParFile(o).bytes);
    }
};

TEST_F(ToolsTest, OpeningThePageLocksItWithTheToolPanel)
{
    frmMain& w = startShown();
    // Check1 is set first so the test can see that opening the page clears it.
    w.Check1->setChecked(true);
    w.Command7->click();
    EXPECT_EQ(w.Command7->text(), "戻る(&H)");
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_FALSE(w.Frame11->isVisible());
    EXPECT_TRUE(w.Frame8->isVisible());
    // The page is shown but locked until the settings item is chosen.
    EXPECT_FALSE(w.Frame8->isEnabled());
    // Positions are in twips: Frame8 at (120, 0) and the tool panel Frame21 at (9200, 3390).
    EXPECT_TWIPS(leftOf(w.Frame8), 120);
    EXPECT_TWIPS(topOf(w.Frame8), 0);
    EXPECT_TRUE(w.Frame21->isVisible());
    EXPECT_TWIPS(leftOf(w.Frame21), 9200);
    EXPECT_TWIPS(topOf(w.Frame21), 3390);
    // This order must match ToolIndex, which the other tests use as indices.
    const QStringList items = {"設定", "精度管理表", "測地系変換＋地殻変動補正", "北海道仕様(道庁座標変換)", "面積計算",
                               "座標計算", "標高補正", "ジオイド高の計算", "SIMA→KML コンバータ"};
    ASSERT_EQ(w.Combo3->count(), items.size());
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(w.Combo3->itemText(i), items[i]);
    EXPECT_EQ(w.Combo3->currentIndex(), 0);
    // While the page is open the conversion controls and frames are disabled, and Command7 stays
    // enabled as the way back.
    for (QWidget* c : {static_cast<QWidget*>(w.Command1), static_cast<QWidget*>(w.Command6),
                       static_cast<QWidget*>(w.cmdIkkatsu), static_cast<QWidget*>(w.cmdClear),
                       static_cast<QWidget*>(w.txtP), static_cast<QWidget*>(w.txtY)})
        EXPECT_FALSE(c->isEnabled());
    for (QWidget* f : {w.Frame3, w.Frame7, w.Frame9, w.Frame10, w.Frame13}) EXPECT_FALSE(f->isEnabled());
    EXPECT_TRUE(w.Command7->isEnabled());

    // "設定": the page unlocked for editing, the tool panel gone
    choose(w, settingsItem);
    EXPECT_TRUE(w.Frame8->isEnabled());
    EXPECT_FALSE(w.Frame21->isVisible());
    EXPECT_EQ(w.toolWindow(), nullptr);

    // leaving the page: the start line mended, the keys written, everything enabled again
    w.Text7[3]->setText("0");
    // Text7[3] is set to "0" and the pat key removed; leaving then shows "1" in the box while the
    // stored pat key reads "0", and writes tmp as the folder.
    sp.settings.erase("Tolv TOOL 4/Startup/pat");
    w.Command7->click();
    EXPECT_EQ(w.Command7->text(), "ｵﾌﾟｼｮﾝ(&H)");
    EXPECT_FALSE(w.Frame8->isVisible());
    EXPECT_EQ(w.Text7[3]->text(), "1");
    EXPECT_EQ(setting("pat"), "0");
    EXPECT_EQ(setting("tmp"), sp.info.folder);
    for (QWidget* c : {static_cast<QWidget*>(w.Command1), static_cast<QWidget*>(w.Command6),
                       static_cast<QWidget*>(w.txtP)})
        EXPECT_TRUE(c->isEnabled());
    for (QWidget* f : {w.Frame3, w.Frame7, w.Frame9, w.Frame10, w.Frame13}) EXPECT_TRUE(f->isEnabled());
}

TEST_F(ToolsTest, ColumnCheckKeepsThePageOpenAtTheOffendingBox)
{
    // bad is the index of the first rejected column, or -1 when all pass.
    struct Case {
        const char *name, *x, *y;
        int bad;
    };
    // Traced: name 20 passes but 21 is column 0; x equal to the name (3, 3, 2) is column 1; y
    // equal to x (3, 1, 1) is column 2; x of 0 and the unparseable "abc" and "9e999" fail at their
    // own index.
    const Case cases[] = {
        {"3", "1", "2", -1}, {"21", "1", "2", 0}, {"", "1", "2", 0},   {"3", "0", "2", 1}, {"3", "1", "abc", 2},
        {"3", "3", "2", 1},  {"3", "1", "3", 2},  {"3", "1", "1", 2},  {"20", "1", "2", -1}, {"9e999", "1", "2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.x + " " + c.y);
        EXPECT_EQ(mainwindow::firstBadColumn({c.name, c.x, c.y}), c.bad);
    }

    frmMain& w = startShown();
    // Activated so that hasFocus() can become true on Text7[1].
    w.activateWindow();
    choose(w, settingsItem);
    // Name and x both 3 gives bad column 1, as in the table, so leaving refuses: the page stays
    // open, focus goes to Text7[1], tmp is not stored and Command1 stays disabled.
    w.Text7[0]->setText("3");
    w.Text7[1]->setText("3");
    w.Command7->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.Frame8->isVisible());
    EXPECT_EQ(w.Command7->text(), "戻る(&H)");
    EXPECT_TRUE(w.Text7[1]->hasFocus());
    EXPECT_FALSE(stored("tmp")) << "nothing committed";
    EXPECT_FALSE(w.Command1->isEnabled());
}

TEST_F(ToolsTest, BadColumnsOnTheLockedPageUnlockItForCorrection)
{
    // only a pattern file edited by hand brings such columns onto the locked page
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    // A hand-written pattern line is selected through the pat key, so bad columns appear on the
    // locked page.
    writeLines(programPath("ptn.dat"), {"0 25 1 2 1 2 # * * * * hand"});
    store("pat", "1");
    frmMain& w = startShown();
    w.Command7->click();
    ASSERT_FALSE(w.Frame8->isEnabled());
    // Command18 finds the bad columns and unlocks the page, hiding the tool panel so the box can
    // be reached.
    w.Command18->click();
    EXPECT_TRUE(w.Frame8->isVisible());
    EXPECT_TRUE(w.Frame8->isEnabled()) << "the user can reach the box";
    EXPECT_FALSE(w.Frame21->isVisible());
    // A valid name column lets the next Command7 close the page.
    w.Text7[0]->setText("3");
    w.Command7->click();
    EXPECT_FALSE(w.Frame8->isVisible());
}

TEST_F(ToolsTest, ZoneAndKindStayLockedWhileTheListHoldsRows)
{
    frmMain& w = startShown();
    // One row locks the zone and kind frames, Frame3 and Frame7; the other frames still unlock
    // through Command18.
    addRow(w);
    ASSERT_FALSE(w.Frame3->isEnabled());
    w.Command7->click();
    w.Command18->click();
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_FALSE(w.Frame7->isEnabled());
    EXPECT_TRUE(w.Frame9->isEnabled());
    EXPECT_TRUE(w.Frame10->isEnabled());
    EXPECT_TRUE(w.Frame13->isEnabled());

    // and through a tool that keeps the list
    choose(w, cogo);
    auto* tool = qobject_cast<frmC*>(w.toolWindow());
    ASSERT_NE(tool, nullptr);
    // The coordinate tool keeps the main list, so its row survives the round trip and the lock
    // stays.
    tool->Command6->click();  // an empty result list: back without a question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_FALSE(w.Frame3->isEnabled());
    EXPECT_FALSE(w.Frame7->isEnabled());

    // an empty list frees them
    w.ToOption();
    w.Command7->click();
    w.Command18->click();
    EXPECT_TRUE(w.Frame3->isEnabled());
    EXPECT_TRUE(w.Frame7->isEnabled());
}

TEST_F(ToolsTest, EachToolTakesTheScreenAndGivesItBack)
{
    frmMain& w = startShown();
    // With opt3 these two tools open without a datum file, as the datum case table shows for kind
    // 0.
    w.opt3->setChecked(true);  // the accuracy table and the area calculation select the datum change
    // Moved away from the origin, so that a tool placed at the main window's position is a real
    // check.
    w.move(200, 150);
    QApplication::processEvents();
    // back returns the button to press, adding a row first where the tool asks only with rows; a
    // null question means leaving must ask nothing.
    struct Case {
        int item;
        const char* title;         // of the close question
        const char* question;
        QPushButton* (*back)(QWidget*);
    };
    const Case cases[] = {
        // asks only while its point list holds rows
        {accuracy, "精度管理表", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* k = qobject_cast<frmK*>(t);
             // The count check adds a row only when the list is empty.
             if (k->List1->count() == 0) k->List1->addItem("P1                        1.000            2.000");
             return k->Command1[4];
         }},
        // back asks only while the list holds rows
        {chain, "測地系変換＋地殻変動補正", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* tool = qobject_cast<frmW*>(t);
             if (tool->List1->count() == 0) tool->List1->addItem("P1");
             return tool->Command6;
         }},
        // hokkaido: its back asks only while rows are listed (tests/ui/hokkaido_window_test.cpp)
        // asks only when a file was read (with nothing read it leaves at once)
        {area, "面積計算", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* m = qobject_cast<frmMenkei*>(t);
             if (m->List1->count() == 0) m->List1->addItem("A01,1,P,1,2,");
             return m->Command3[2];
         }},
        // the back button of the coordinate geometry asks only while its result list holds lines
        {cogo, "座標計算", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* tool = qobject_cast<frmC*>(t);
             tool->List2->addItem("【２点間の距離と方向角】");
             return tool->Command6;
         }},
        // an empty list: back at once, without a question
        {height, "標高補正", nullptr, [](QWidget* t) { return qobject_cast<frmH*>(t)->Command7; }},
        // back asks only while the list holds rows
        {geoid, "ジオイド高の計算", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* g = qobject_cast<frmG*>(t);
             if (g->List1->count() == 0) g->List1->addItem("   1 row");
             return g->Command3;
         }},
        // The converter's back button asks only while its table holds rows.
        {simaKml, "SIMA→KMLコンバータ", "メイン画面に戻ります。よろしいですか？",
         [](QWidget* t) {
             auto* k = qobject_cast<frmKML*>(t);
             if (k->table.empty()) k->table.rows.push_back({"\tP\t0.000\t0.000\t\t\t36.000000\t139.833333\t", false});
             return k->Command2;
         }},
    };
    // Each tool must be top-level, at the main window's position, with the main window hidden, the
    // page closed and Command7 showing its options caption again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        choose(w, c.item);
        QWidget* tool = w.toolWindow();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(tool->parentWidget(), nullptr) << "shown without owner";
        EXPECT_EQ(tool->pos(), w.pos());
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Frame8->isVisible()) << "the page is closed by the choice";
        EXPECT_EQ(w.Command7->text(), "ｵﾌﾟｼｮﾝ(&H)");

        QPushButton* back = c.back(tool);
        ASSERT_NE(back, nullptr);
        // The no-question path: the box count is unchanged and the tool is gone at once.
        if (!c.question) {
            const size_t before = sp.boxes.size();
            back->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(sp.boxes.size(), before);
            EXPECT_EQ(w.toolWindow(), nullptr);
            EXPECT_TRUE(w.isVisible());
            continue;
        }
        // No keeps both the tool and the hidden main window.
        leave(back, MsgResult::No);
        ASSERT_NE(w.toolWindow(), nullptr) << "No keeps the tool";
        EXPECT_FALSE(w.isVisible());

        const size_t before = sp.boxes.size();
        // Yes adds exactly one box, whose text and title are this tool's own.
        leave(back, MsgResult::Yes);
        ASSERT_EQ(sp.boxes.size(), before + 1);
        EXPECT_EQ(sp.boxes.back().text, c.question);
        EXPECT_EQ(sp.boxes.back().title, c.title);
        EXPECT_EQ(sp.boxes.back().icon, platform::MsgIcon::Question);
        EXPECT_EQ(w.toolWindow(), nullptr) << "unloaded";
        EXPECT_TRUE(w.isVisible());
    }
    // The height tool sets elevationMode while open; after all the round trips it must be back at
    // 0.
    EXPECT_EQ(core::elevationMode, 0);
}

TEST_F(ToolsTest, ToolsThatLoadTheirOwnFilesGiveTheMainFileBack)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writePar("main.par", testing_support::tky2jgdLine1);
    writePar("patch.par", testing_support::patchJgdLine1, 16);
    writePar("height.par", testing_support::patchJgdHeightLine1, 16);
    store("ParFileFull", programPath("main.par"));
    frmMain& w = startShown();
    // The start loaded main.par, so each reload can be compared against its first line.
    ASSERT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);

    struct Case {
        int item;
        const char* ownFile;
        bool reloads;
    };
    // The chain, hokkaido and height tools reload the main file on leaving; the coordinate tool
    // does not.
    const Case cases[] = {{chain, "patch.par", true}, {hokkaido, "patch.par", true}, {height, "height.par", true},
                          {cogo, "patch.par", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        choose(w, c.item);
        ASSERT_NE(w.toolWindow(), nullptr);
        // elevationMode is 1 only while the height tool is open.
        EXPECT_EQ(core::elevationMode, c.item == height ? 1 : 0);
        // the tool's run puts its own file into the one grid
        ASSERT_FALSE(core::loadParFile(programPath(c.ownFile)).empty());
        sp.answerNext(MsgResult::Yes);
        w.toolWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(core::elevationMode, 0);
        // A reload restores the header line, the tooltip path and optWork[0].
        if (c.reloads) {
            EXPECT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);
            EXPECT_EQ(w.lblParFile->toolTip().toStdString(), programPath("main.par"));
            EXPECT_TRUE(w.optWork[0]->isChecked());
        } else {
            // The coordinate tool leaves the patch file in the grid, so the test reloads main.par
            // itself and the next case starts alike.
            EXPECT_NE(core::parHeader[1], testing_support::tky2jgdLine1);
            core::loadParFile(programPath("main.par"));
        }
    }
}

TEST_F(ToolsTest, HeightToolWithoutAMainFileSelectsPlaneConversion)
{
    frmMain& w = startShown();
    // With no previous path and the label set to "x", there is no main file to reload on leaving.
    core::parPathPrev.clear();
    w.lblParFile->setText("x");
    choose(w, height);
    auto* tool = qobject_cast<frmH*>(w.toolWindow());
    ASSERT_NE(tool, nullptr);
    // heightToolView() returns the open tool, and null after it has left.
    EXPECT_EQ(core::heightToolView(), tool);
    tool->Check1->setChecked(true);
    EXPECT_TRUE(core::heightToolView()->reverseChecked());
    // optWork[0] is selected while the tool is open, yet leaving without a main file clears the
    // label and tooltip and selects optWork[2].
    w.optWork[0]->setChecked(true);
    leave(tool->Command7, MsgResult::Yes);
    EXPECT_EQ(core::heightToolView(), nullptr);
    EXPECT_EQ(w.lblParFile->text(), "");
    EXPECT_EQ(w.lblParFile->toolTip(), "");
    EXPECT_TRUE(w.optWork[2]->isChecked());
}

TEST_F(ToolsTest, AccuracyAndAreaForcePlainTextAndGiveTheSaveFormatBack)
{
    frmMain& w = startShown();
    w.opt3->setChecked(true);  // both select the datum change, which then needs no file
    for (int item : {accuracy, area}) {
        SCOPED_TRACE(item);
        // SIMA is chosen and the clipboard filled before each opening; the tool forces Option1[0],
        // leaving restores Option1[3], and only the accuracy table empties the clipboard.
        w.Option1[3]->setChecked(true);  // SIMA
        sp.clipboard = "kept";
        choose(w, item);
        ASSERT_NE(w.toolWindow(), nullptr);
        EXPECT_TRUE(w.Option1[0]->isChecked());
        sp.answerNext(MsgResult::Yes);
        w.toolWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.Option1[3]->isChecked());
        EXPECT_EQ(sp.clipboard.empty(), item == accuracy) << "the table empties it";
    }
}

TEST_F(ToolsTest, ListIsLostOnlyForTheToolsThatLoadFilesAndOnlyAfterYes)
{
    struct Case {
        int item;
        const char* name;
        bool asks;
    };
    // Only the three tools that load their own files ask before dropping the main list.
    const Case cases[] = {{chain, "測地系変換＋地殻変動補正", true}, {hokkaido, "北海道仕様(道庁座標変換)", true},
                          {height, "標高補正", true},                {cogo, "座標計算", false},
                          {simaKml, "SIMA→KML コンバータ", false},    {geoid, "ジオイド高の計算", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh main window, which is reset at the end of the loop.
        frmMain& w = startShown();
        addRow(w);
        if (c.asks) {
            // No leaves everything as it was: no tool, one row, the tool panel shown,
            // elevationMode 0.
            sp.answerNext(MsgResult::No);
            choose(w, c.item);
            ASSERT_EQ(sp.boxes.size(), 1u);
            EXPECT_EQ(sp.boxes[0].text, std::string("「") + c.name +
                                            "」へ進むと作業中のデータは失われます。\r\n実行してもよろしいですか？");
            EXPECT_EQ(sp.boxes[0].title, "確認");
            EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(w.toolWindow(), nullptr) << "No: nothing changes";
            EXPECT_EQ(w.List1->count(), 1);
            EXPECT_TRUE(w.Frame21->isVisible());
            EXPECT_EQ(core::elevationMode, 0);
            sp.answerNext(MsgResult::Yes);
            // The page is still open, so Command13 is pressed directly instead of calling
            // choose().
            w.Command13->click();
            EXPECT_EQ(w.List1->count(), 0);
            EXPECT_TRUE(w.Frame3->isEnabled()) << "the cleared list frees the settings";
        } else {
            choose(w, c.item);
            EXPECT_TRUE(sp.boxes.empty());
            EXPECT_EQ(w.List1->count(), 1);
        }
        EXPECT_NE(w.toolWindow(), nullptr);
        // The tool is deleted rather than left, so the box list and elevationMode are reset by
        // hand before the next case.
        delete w.toolWindow();
        window.reset();
        sp.boxes.clear();
        core::elevationMode = 0;
    }
}

TEST_F(ToolsTest, WorkFolderIsCheckedFirstAndOpensTheWorkFolderFrame)
{
    const std::string work = folder.path().toStdString() + "/work";
    QDir().mkpath(QString::fromStdString(work));
    store("tmp", work);
    frmMain& w = startShown();
    ASSERT_EQ(core::workFolder, work);
    // The folder exists at start and is removed afterwards, so only the check made on choosing can
    // fail.
    QDir(QString::fromStdString(work)).removeRecursively();
    // The datum file is missing too, but each choice shows one box, three in all, so the folder is
    // checked first.
    w.optWork[0]->setChecked(true);  // datum change without a datum file: reported only after the folder

    for (int item : {accuracy, area, geoid}) {
        SCOPED_TRACE(item);
        sp.answerNext(MsgResult::Ok);
        choose(w, item);
        ASSERT_FALSE(sp.boxes.empty());
        EXPECT_EQ(sp.boxes.back().text, "「作業ﾌｫﾙﾀﾞ」で設定したパス「" + work +
                                            "」が見つかりません。\r\n「ｵﾌﾟｼｮﾝ」-「設定」で「作業ﾌｫﾙﾀﾞ」を変更してください。");
        EXPECT_EQ(sp.boxes.back().title, "Tolv TOOL 4");
        EXPECT_EQ(sp.boxes.back().buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(w.toolWindow(), nullptr);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Frame21->isVisible());
        EXPECT_TRUE(w.Frame8->isEnabled());
        // Frame22 opens shown and enabled for changing the folder.
        EXPECT_TRUE(w.Frame22->isVisible());
        EXPECT_TRUE(w.Frame22->isEnabled());
        // leaving the page commits the folder shown in the frame and hides it
        w.Command7->click();
        EXPECT_FALSE(w.Frame22->isVisible());
    }
    EXPECT_EQ(sp.boxes.size(), 3u);
}

TEST_F(ToolsTest, DatumParametersAreNeededOnlyForADatumChangeByTheGrid)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writePar("patch.par", testing_support::patchJgdLine1, 16);
    writePar("main.par", testing_support::tky2jgdLine1);
    // The start loads patch.par, which is not a datum file.
    store("ParFileFull", programPath("patch.par"));
    frmMain& w = startShown();
    struct Case {
        int kind;
        bool all3Par;
        bool datumFile;
        bool opens;
    };
    // kind 2: the tools select the datum change, so they need its file too
    const Case cases[] = {{0, false, false, false}, {0, true, false, true}, {0, false, true, true},
                          {1, false, false, true},  {2, false, false, false}, {2, false, true, true}};
    for (int item : {accuracy, area}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(item) + " kind " + std::to_string(c.kind) + (c.all3Par ? " 3par" : "") +
                         (c.datumFile ? " file" : ""));
            core::loadParFile(programPath(c.datumFile ? "main.par" : "patch.par"));
            // Enabled first, since a kind may have been disabled.
            w.optWork[c.kind]->setEnabled(true);
            w.optWork[c.kind]->setChecked(true);
            (c.all3Par ? w.opt3 : w.optR3)->setChecked(true);
            sp.boxes.clear();
            // Ok is queued only for the refusal box.
            if (!c.opens) sp.answerNext(MsgResult::Ok);
            choose(w, item);
            if (c.opens) {
                EXPECT_TRUE(sp.boxes.empty());
                ASSERT_NE(w.toolWindow(), nullptr);
                sp.answerNext(MsgResult::Yes);
                w.toolWindow()->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                ASSERT_EQ(sp.boxes.size(), 1u);
                EXPECT_EQ(sp.boxes[0].text, core::datumParMissingMessage());
                EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
                EXPECT_EQ(w.toolWindow(), nullptr);
                EXPECT_TRUE(w.Frame21->isVisible()) << "the page stays as it was";
                EXPECT_FALSE(w.Frame8->isEnabled());
                // Command18 is clicked before the next case, whose choose() finds the page still
                // open and does not reopen it.
                w.Command18->click();
            }
        }
    }
    // Both messages are pinned in full, including every CRLF.
    EXPECT_EQ(core::datumParMissingMessage(),
              "【測地系の変換】\r\n TKY2JGD用の変換ﾊﾟﾗﾒｰﾀﾌｧｲﾙが読み込まれていません。\r\n"
              " 「ﾊﾟﾗﾒｰﾀﾌｧｲﾙ」ﾎﾞﾀﾝをｸﾘｯｸして、ﾊﾟﾗﾒｰﾀﾌｧｲﾙを読み込むか、\r\n"
              " 「ｵﾌﾟｼｮﾝ」で変換方法を、\" すべて「３ﾊﾟﾗﾒｰﾀ」で変換する。\" にしてください。");
    EXPECT_EQ(core::workFolderFullMessage("/w"),
              "「作業ﾌｫﾙﾀﾞ」で設定したパス「/w」の\r\nﾃﾞｨｽｸの空き容量が不足しています。\r\n"
              "「ｵﾌﾟｼｮﾝ」-「設定」-「作業ﾌｫﾙﾀﾞ」で\r\n十分な空き容量のあるﾌｫﾙﾀﾞを選択\r\n"
              "してください。処理を中止します。");
}

TEST_F(ToolsTest, OptionsPagePictures)
{
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    // Pictures are saved only when the environment variable names a folder.
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmMain& w = startShown();
    auto shot = [&](QWidget* widget, const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(QString("%1/%2.png").arg(dir, name)));
    };
    w.Command7->click();
    shot(&w, "options_locked");
    choose(w, settingsItem);
    shot(&w, "options_editing");
    // Command19 is clicked twice: once to show the work-folder frame and once to hide it.
    w.Command19->click();
    shot(&w, "options_work_folder");
    w.Command19->click();
    w.Command7->click();
    choose(w, height);
    shot(w.toolWindow(), "tool_height");
    // The height tool is closed with Yes so that no tool is left open.
    sp.answerNext(MsgResult::Yes);
    w.toolWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
