// Start-up: first start, a start with stored settings and store files, bad stored values, a second copy.
#include "ui_fixture.h"

#include "core/ellipsoid.h"
#include "mainwindow/data/startup_settings.h"
#include "output/print_settings.h"
#include "support/parfile_generator.h"
#include "support/second_instance.h"
#include "core/work_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <filesystem>

using namespace ui_test;
using platform::MsgResult;

namespace {

class StartupTest : public MainWindowTest {};

TEST_F(StartupTest, FirstStartWithEmptyStore)
{
    core::ellipsoids[1] = {};
    frmMain& w = start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(QDir(QString::fromStdString(sp.info.folder)).exists()) << "program folder made at first start";
    EXPECT_EQ(w.windowTitle(), "Tolv TOOL Ver.4.7.0");

    // rectangle: designed size, centred on the screen
    EXPECT_TWIPS(w.outerWidthTwips(), 12000);
    EXPECT_TWIPS(w.outerHeightTwips(), 9000);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(w.x(), (screen.width() - 800) / 2, 1);
    EXPECT_NEAR(w.y(), (screen.height() - 600) / 2, 1);

    // zone 13 applied; the keys every start writes
    EXPECT_EQ(w.cmbPara->count(), 19);
    EXPECT_EQ(w.cmbPara->currentIndex(), 12);
    EXPECT_EQ(core::zoneNo, 13);
    EXPECT_DOUBLE_EQ(core::zoneOriginLat, 440000.0);
    EXPECT_DOUBLE_EQ(core::zoneOriginLon, 1441500.0);
    EXPECT_EQ(setting("Kei"), "13");
    EXPECT_EQ(setting("map"), "0");
    EXPECT_EQ(setting("pat"), "0");
    // the designed horizontal offset "-5" gives way to the default "0", which its handler writes back
    EXPECT_EQ(setting("px"), "0");
    for (const char* key : {"inXY", "outXY", "inBL", "outBL", "opt", "py", "pn", "tmp", "ParFile", "MainLeft"})
        EXPECT_FALSE(stored(key)) << key;

    // no TKY2JGD.par: plane/geographic conversion, no caption, the default path as tool tip
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_FALSE(w.optWork[1]->isEnabled());
    EXPECT_TRUE(w.lblParFile->text().isEmpty());
    EXPECT_EQ(w.lblParFile->toolTip().toStdString(), sp.info.folder + "/TKY2JGD.par");
    EXPECT_TRUE(w.cmdBreak->isHidden());

    // number formats, print settings, datum method, work folder
    EXPECT_TRUE(w.Option2[3]->isChecked());
    EXPECT_TRUE(w.Option3[3]->isChecked());
    EXPECT_TRUE(w.Option4[0]->isChecked());
    EXPECT_TRUE(w.Option5[0]->isChecked());
    EXPECT_EQ(w.Label19[0]->text(), "ＭＳ 明朝");
    EXPECT_EQ(w.Label19[1]->text(), "8");
    EXPECT_EQ(w.Text2[0]->text(), "0");
    EXPECT_EQ(w.Text2[1]->text(), "0");
    EXPECT_EQ(w.Text2[2]->text(), "53");
    EXPECT_EQ(output::printLines, "53");
    EXPECT_TRUE(w.optR3->isChecked());
    EXPECT_EQ(core::workFolder, sp.info.folder);
    EXPECT_TRUE(w.Check6->isChecked());
    EXPECT_EQ(w.Label6->text().toStdString(), sp.info.folder);

    // ellipsoids, built-in map and pattern
    EXPECT_EQ(core::ellipsoids[1].name, "Bessel");
    EXPECT_DOUBLE_EQ(core::ellipsoids[2].a, 6378137.0);
    EXPECT_EQ(w.List2.size(), 10);
    EXPECT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.Combo1->currentText(), "ウォッちず");
    EXPECT_EQ(w.Text3[0]->text(), "watchizu.gsi.go.jp/watchizu.aspx?b=");
    EXPECT_EQ(w.Text9->text(), "ウォッちず");
    EXPECT_EQ(w.mapReady, 1) << "choosing the map armed it";
    EXPECT_EQ(w.List3, QStringList{"0 3 1 2 1 2 # * * * * TKY2JGD・PatchJGD形式"});
    EXPECT_EQ(w.Combo2->currentText(), "TKY2JGD・PatchJGD形式");
    EXPECT_EQ(w.Text1->text(), "TKY2JGD・PatchJGD形式");
}

TEST_F(StartupTest, StoredSettingsAndStoreFiles)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    const std::string work = folder.path().toStdString() + "/work";
    QDir().mkpath(QString::fromStdString(work));
    testing_support::ParFileOptions par;
    par.records = 2500;  // more than one step of 2,000 records
    testing_support::writeFileBytes(programPath("main.par"), testing_support::generateParFile(par).bytes);

    store("MainLeft", "1500");
    store("MainTop", "1200");
    store("MainWidth", "15000");
    store("MainHeight", "11000");
    store("ParFile", "main.par");
    store("ParFileFull", programPath("main.par"));
    store("Kei", "9");
    store("inXY", "1");
    store("outXY", "2");
    store("inBL", "2");
    store("outBL", "3");
    store("py", "2");
    store("px", "-3");
    store("pn", "40");
    store("pf", "ＭＳ ゴシック");
    store("ps", "9");
    store("opt", "3");
    store("tmp", work + "/");
    store("map", "2");
    store("pat", "1");

    // two user maps (20 lines): the second, in degree notation and for the Tokyo datum, is chosen
    writeLines(programPath("map3.dat"),
               {"地図A", "NE", "a.example/map?lat=", "&lon=", "", "", "", ".", "4", "世界測地系",
                "地図B", "EN", "b.example/?x=", "&y=", "&z=15", ".", "×", "×", "6", "日本測地系"});
    // a pattern whose name has blanks in it
    writeLines(programPath("ptn.dat"), {"1 2 3 4 5 0 % * * * * 現場 データ 形式"});

    frmMain& w = start();
    ASSERT_TRUE(started);
    EXPECT_EQ(w.x(), 100);
    EXPECT_EQ(w.y(), 80);
    EXPECT_TWIPS(w.outerWidthTwips(), 15000);
    EXPECT_TWIPS(w.outerHeightTwips(), 11000);

    EXPECT_EQ(core::zoneNo, 9);
    EXPECT_DOUBLE_EQ(core::zoneOriginLon, 1395000.0);
    EXPECT_TRUE(w.Option2[1]->isChecked());
    EXPECT_TRUE(w.Option3[2]->isChecked());
    EXPECT_TRUE(w.Option4[2]->isChecked());
    EXPECT_TRUE(w.Option5[3]->isChecked());
    EXPECT_EQ(core::inXyDecimals, 1);
    EXPECT_EQ(core::outBlFormat, 3);
    EXPECT_EQ(setting("inXY"), "1");  // written back by the handlers
    EXPECT_EQ(setting("outBL"), "3");
    EXPECT_TRUE(w.opt3->isChecked());
    EXPECT_EQ(setting("opt"), "3");
    EXPECT_EQ(w.Text2[1]->text(), "-3");
    EXPECT_EQ(output::printOffsetX, "-3");
    EXPECT_EQ(w.Label19[0]->text(), "ＭＳ ゴシック");

    // a folder other than the program folder: the box cleared, the label without the final "/"
    EXPECT_EQ(core::workFolder, work + "/");
    EXPECT_FALSE(w.Check6->isChecked());
    EXPECT_EQ(w.Label6->text().toStdString(), work);

    // the parameter file loaded: datum change, its name and version
    EXPECT_TRUE(w.optWork[0]->isChecked());
    EXPECT_EQ(w.lblParFile->text(), "main.par (Ver.2.1.1)");
    EXPECT_EQ(w.lblParFile->toolTip().toStdString(), programPath("main.par"));
    EXPECT_EQ(core::parCount, 2500);
    EXPECT_EQ(core::parPathPrev, programPath("main.par"));

    // maps: 30 store lines, three names, the saved one chosen and shown
    EXPECT_EQ(w.List2.size(), 30);
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.Combo1->itemText(2), "地図B");
    EXPECT_EQ(w.Combo1->currentIndex(), 2);
    EXPECT_EQ(setting("map"), "2");
    EXPECT_EQ(w.Text3[0]->text(), "b.example/?x=");
    EXPECT_TRUE(w.Check5[0]->isChecked()) << "longitude first";
    EXPECT_TRUE(w.Check5[1]->isChecked()) << "degree notation";
    EXPECT_TRUE(w.Option8[1]->isChecked());
    EXPECT_EQ(w.Text3[6]->text(), "6");

    // patterns: the name keeps its inner blanks; the record fills the controls
    EXPECT_EQ(w.Combo2->count(), 2);
    EXPECT_EQ(w.Combo2->itemText(1), "現場 データ 形式");
    EXPECT_EQ(w.Combo2->currentIndex(), 1);
    EXPECT_TRUE(w.Option6[1]->isChecked());
    EXPECT_EQ(w.Text7[0]->text(), "2");
    EXPECT_EQ(w.Text7[3]->text(), "5");
    EXPECT_TRUE(w.Check9[0]->isChecked());
    EXPECT_EQ(w.Text8[0]->text(), "%");
    EXPECT_EQ(w.Text8[1]->text(), "");
    EXPECT_EQ(setting("pat"), "1");
    EXPECT_EQ(setting("TZ"), "0");
}

TEST_F(StartupTest, SavedIndexesPastTheListsChooseTheBuiltIns)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    store("map", "5");
    store("pat", "7");
    writeLines(programPath("map3.dat"), {"地図A", "NE", "a/", "&", "", "", "", ".", "4", "世界測地系"});
    writeLines(programPath("ptn.dat"), {"0 1 2 3 1 2 * * * * * 名前", "壊れた行"});
    frmMain& w = start();
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(setting("map"), "0");
    EXPECT_EQ(w.Combo2->currentIndex(), 0);
    EXPECT_EQ(setting("pat"), "0");
    EXPECT_EQ(w.Combo2->itemText(2), "壊れた行") << "a line without eleven blanks is listed whole";
    w.Combo2->setCurrentIndex(2);  // choosing the broken line changes what it can and fails nothing
    EXPECT_TRUE(w.Option6[0]->isChecked());
    EXPECT_EQ(w.Text7[0]->text(), "");
}

// A hand-edited size far larger than the screen: the window opens inside the screen's available area,
// moved in where the stored place would push it out, with its bottom strip on the screen.
TEST_F(StartupTest, StoredRectangleIsKeptInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(area.width(), 900) << "a screen larger than the designed window";
    struct Case {
        const char *left, *top, *width, *height;
        QRect expected;  // outer rectangle in pixels
    };
    const Case cases[] = {
        {"0", "0", "3000000", "3000000", area},
        {"1500", "1200", "3000000", "9000", QRect(area.left(), 80, area.width(), 600)},
        // fits, but sticks out at the right and the bottom: moved in, size kept
        {"", "", "15000", "11000", QRect(0, 0, 1000, 733)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        sp.settings.clear();
        store("MainLeft", c.left[0] ? c.left : std::to_string(15 * (area.right() + 1 - 200)));
        store("MainTop", c.top[0] ? c.top : std::to_string(15 * (area.bottom() + 1 - 100)));
        store("MainWidth", c.width);
        store("MainHeight", c.height);
        frmMain& w = start();
        ASSERT_TRUE(started);
        QRect expected = c.expected;
        if (!c.left[0]) expected.moveTopLeft(QPoint(area.right() + 1 - 1000, area.bottom() + 1 - 733));
        EXPECT_EQ(w.pos(), expected.topLeft());
        EXPECT_TWIPS(w.outerWidthTwips(), 15 * expected.width());
        EXPECT_TWIPS(w.outerHeightTwips(), 15 * expected.height());
        w.show();
        QApplication::processEvents();
        const QRect about(w.Command14->mapToGlobal(QPoint(0, 0)), w.Command14->size());
        EXPECT_TRUE(area.contains(about)) << "the bottom strip on the screen";
        window.reset();
    }
}

// Stored values that cannot be used: the program still starts with sound ones.
TEST_F(StartupTest, BadStoredValuesAreReplaced)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"MainWidth", "wide"}, {"MainHeight", "-40"}, {"MainLeft", "x"},
                          {"Kei", "0"},         {"inXY", "7"},         {"outXY", "abc"},
                          {"inBL", "-1"},       {"outBL", "4"},        {"map", "many"},
                          {"pat", "99999999"},  {"opt", "R9"}};
    for (const Case& c : cases) store(c.key, c.value);
    store("tmp", folder.path().toStdString() + "/gone");
    frmMain& w = start();
    ASSERT_TRUE(started);
    EXPECT_TWIPS(w.outerWidthTwips(), 12000);
    EXPECT_TWIPS(w.outerHeightTwips(), 9000);
    EXPECT_EQ(core::zoneNo, 13);
    EXPECT_EQ(w.cmbPara->currentIndex(), 12);
    EXPECT_EQ(core::inXyDecimals, 3);
    EXPECT_EQ(core::outXyDecimals, 3);
    EXPECT_EQ(core::inBlFormat, 0);
    EXPECT_EQ(core::outBlFormat, 0);
    EXPECT_TRUE(w.optR3->isChecked());
    EXPECT_EQ(core::workFolder, sp.info.folder) << "a folder that is gone gives way to the program folder";
    EXPECT_TRUE(w.Check6->isChecked());
    EXPECT_EQ(setting("Kei"), "13");

    for (const auto& [text, expected] : std::vector<std::pair<const char*, int>>{
             {"20", 13}, {"19", 19}, {" 5 ", 5}, {"9.5", 10}, {"1e1", 10}, {"", 13}, {"3x", 13}})
        EXPECT_EQ(mainwindow::settingAsCode(text, 1, 19, 13), expected) << text;
}

// A stored work folder that is another live instance's work-file folder, or lies inside one, cannot be
// used, as a choice of it in the folder tree cannot: the program folder takes its place, and no folder of
// ours is made inside the other's. A killed instance's folder, held by no one, is an ordinary folder.
TEST_F(StartupTest, AStoredWorkFolderInAnotherInstancesSessionFolderGivesWayToTheProgramFolder)
{
    testing_support::SecondInstance other(folder.path().toStdString());
    ASSERT_FALSE(other.folder().empty());
    std::filesystem::create_directories(other.folder() + "/inner");
    for (const std::string& stored : {other.folder(), other.folder() + "/inner"}) {
        SCOPED_TRACE(stored);
        store("tmp", stored);
        start();
        ASSERT_TRUE(started);
        EXPECT_EQ(core::workFolder, sp.info.folder);
        EXPECT_TRUE(window->Check6->isChecked());
        EXPECT_EQ(window->Label6->text().toStdString(), sp.info.folder);
        EXPECT_TRUE(sp.boxes.empty()) << "as a stored folder that is gone, without a word";
        EXPECT_NE(std::filesystem::path(core::workFilePath("temp")).parent_path().parent_path(),
                  std::filesystem::path(stored));
        core::removeSessionFolders();
        window.reset();
    }
    other.kill();
    store("tmp", other.folder());
    start();
    ASSERT_TRUE(started);
    EXPECT_EQ(core::workFolder, other.folder());
    EXPECT_FALSE(window->Check6->isChecked());
}

TEST_F(StartupTest, SecondCopyOnlyShowsTheMessage)
{
    sp.instanceLockFree = false;
    sp.answerNext(MsgResult::Ok);
    start();
    EXPECT_FALSE(started);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "このアプリケーションはすでに開かれています。");
    EXPECT_EQ(sp.boxes[0].title, "重複起動禁止");
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(sp.settings.empty()) << "no setting read or written";
    EXPECT_FALSE(QDir(QString::fromStdString(sp.info.folder)).exists());
}

}  // namespace

namespace {

// The kind of the parameter file loaded at start-up chooses the conversion kind.
TEST_F(StartupTest, ParameterFileKindChoosesTheConversion)
{
    struct Case {
        const char* line1;
        int headerLines;
        int kind;
        bool crustalEnabled;
        bool refused;
    };
    const Case cases[] = {{testing_support::tky2jgdLine1, 2, 0, false, false},
                          {testing_support::patchJgdLine1, 16, 1, true, false},
                          {testing_support::patchJgdHeightLine1, 16, 2, false, true},
                          {"no version here", 2, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        sp.boxes.clear();
        core::parHeader[1].clear();
        QDir().mkpath(QString::fromStdString(sp.info.folder));
        testing_support::ParFileOptions par;
        par.line1 = c.line1;
        par.headerLines = c.headerLines;
        par.records = 10;
        testing_support::writeFileBytes(programPath("TKY2JGD.par"), testing_support::generateParFile(par).bytes);
        if (c.refused) sp.answerNext(MsgResult::Ok);
        frmMain& w = start();
        EXPECT_TRUE(w.optWork[static_cast<size_t>(c.kind)]->isChecked());
        EXPECT_EQ(w.optWork[1]->isEnabled(), c.crustalEnabled);
        EXPECT_EQ(sp.boxes.size(), c.refused ? 1u : 0u);
        EXPECT_TRUE(w.cmdBreak->isHidden());
        EXPECT_EQ(w.lblParFile->toolTip().toStdString(), programPath("TKY2JGD.par"));
        EXPECT_TRUE(w.Check1->text().endsWith(" Bytes"));
    }
}

}  // namespace
