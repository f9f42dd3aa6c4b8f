// Choosing the main parameter file: the dialog, the load, the stop button in the middle of a load, the
// detail panel of both file forms, and which file the program names and keeps afterwards.
#include "escaped_errors.h"
#include "ui_fixture.h"

#include "support/parfile_generator.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace ui_test;
using platform::MsgResult;
using testing_support::ParFileOptions;

namespace {

class ParChoiceTest : public MainWindowTest {
protected:
    ParChoiceTest() { QDir().mkpath(QString::fromStdString(sp.info.folder)); }

    std::string writePar(const std::string& name, const ParFileOptions& o)
    {
        testing_support::writeFileBytes(programPath(name), testing_support::generateParFile(o).bytes);
        return programPath(name);
    }
    static ParFileOptions options(const char* line1, int headerLines, int32_t records)
    {
        ParFileOptions o;
        o.line1 = line1;
        o.headerLines = headerLines;
        o.records = records;
        return o;
    }
    // Starts with `first` as the stored parameter file.
    frmMain& startWith(const std::string& first)
    {
        store("ParFileFull", first);
        frmMain& w = start();
        w.show();
        QApplication::processEvents();
        sp.settings.erase("Tolv TOOL 4/Startup/ParFileFull");
        return w;
    }
    std::string panelText(const frmMain& w) const { return w.Label13->text().toStdString(); }
};

TEST_F(ParChoiceTest, Tky2jgdFileIsLoadedShownAndKept)
{
    const std::string path = writePar("tky.par", options(testing_support::tky2jgdLine1, 2, 10));
    frmMain& w = startWith("");
    core::elevationMode = 1;
    sp.chooseNextFile(path, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ読込");
        EXPECT_EQ(d.filter, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par");
        EXPECT_EQ(d.filterIndex, 1);
        EXPECT_EQ(d.fileName, "");
    });
    w.cmdPara->click();
    EXPECT_EQ(core::elevationMode, 0);
    EXPECT_EQ(w.lblParFile->text(), "tky.par (Ver.2.1.1)");
    EXPECT_EQ(w.lblParFile->toolTip().toStdString(), path);
    EXPECT_TRUE(w.optWork[0]->isChecked());
    EXPECT_EQ(core::parPath, path);
    EXPECT_EQ(core::parPathPrev, path);
    EXPECT_EQ(setting("ParFile"), "tky.par");
    EXPECT_EQ(setting("ParFileFull"), path);
    EXPECT_FALSE(w.cmdBreak->isVisible());
    EXPECT_TRUE(w.cmdPara->isVisible());

    // the detail panel: two header lines and records 1 to 14 (the grid's earlier contents past the
    // ten records of this file)
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_TRUE(w.Frame11->isVisible());
    const std::string text = panelText(w);
    EXPECT_EQ(text.rfind("JGD2000-TokyoDatum Ver.2.1.1\nMeshCode   dB(sec)   dL(sec)\n" +
                             std::to_string(core::parMesh[1]) + "  ", 0),
              0u)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);

    w.Check1->setChecked(false);
    EXPECT_FALSE(w.Frame11->isVisible());
}

TEST_F(ParChoiceTest, PatchJgdFileShowsItsSixteenHeaderLines)
{
    const std::string path = writePar("patch.par", options(testing_support::patchJgdLine1, 16, 10));
    frmMain& w = startWith("");
    sp.chooseNextFile(path);
    w.cmdPara->click();
    EXPECT_TRUE(w.optWork[1]->isChecked());
    std::string expected = testing_support::patchJgdLine1;
    expected += "\nMeshCode   dB(sec)   dL(sec)";
    for (int k = 3; k <= 16; ++k) expected += "\n# header line " + std::to_string(k);
    EXPECT_EQ(panelText(w), expected);
}

TEST_F(ParChoiceTest, RefusedUnreadableOrCancelledFilesLeaveThePreviousFileNamed)
{
    const std::string first = writePar("tky.par", options(testing_support::tky2jgdLine1, 2, 10));
    const std::string height = writePar("height.par", options(testing_support::patchJgdHeightLine1, 16, 10));
    frmMain& w = startWith(first);
    ASSERT_EQ(w.lblParFile->text(), "tky.par (Ver.2.1.1)");

    // an elevation file: refused by the loader
    sp.chooseNextFile(height);
    sp.answerNext(MsgResult::Ok);
    w.cmdPara->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, core::heightParRefusedMessage);
    EXPECT_EQ(core::parPath, first);
    EXPECT_EQ(core::parPathPrev, first);
    EXPECT_EQ(w.lblParFile->toolTip().toStdString(), first);
    EXPECT_EQ(w.lblParFile->text(), "tky.par (Ver.2.1.1)");
    EXPECT_EQ(panelText(w).rfind("JGD2000-TokyoDatum", 0), 0u) << "the previous file's details";
    EXPECT_FALSE(stored("ParFile"));
    EXPECT_FALSE(stored("ParFileFull"));

    // a file that cannot be opened, and a cancelled dialog: quietly nothing
    sp.chooseNextFile(programPath("gone.par"));
    w.cmdPara->click();
    sp.chooseNextFile(std::nullopt);
    w.cmdPara->click();
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(core::parPath, first);
    EXPECT_EQ(core::parPathPrev, first);
    EXPECT_FALSE(w.cmdBreak->isVisible());
    EXPECT_FALSE(stored("ParFileFull"));
    EXPECT_TRUE(w.optWork[0]->isChecked());
}

TEST_F(ParChoiceTest, StopButtonEndsTheLoadHalfWay)
{
    const std::string first = writePar("tky.par", options(testing_support::tky2jgdLine1, 2, 10));
    const std::string big = writePar("big.par", options(testing_support::tky2jgdLine1, 2, 9000));
    frmMain& w = startWith(first);
    ASSERT_TRUE(w.Command7->isEnabled());

    int pumps = 0;
    bool breakShown = false, commandsHeld = false;
    sp.onPump = [&] {
        if (++pumps != 1) return;
        breakShown = w.cmdBreak->isVisible() && w.cmdBreak->isEnabled();
        commandsHeld = !w.Command7->isEnabled() && !w.Command1->isEnabled() && !w.Check1->isEnabled();
        w.cmdBreak->click();
    };
    sp.chooseNextFile(big);
    w.cmdPara->click();
    sp.onPump = nullptr;

    EXPECT_TRUE(breakShown);
    EXPECT_TRUE(commandsHeld) << "nothing may start while the load yields";
    EXPECT_EQ(pumps, 1) << "stopped at the next 2,000-record step";
    EXPECT_LT(core::parCount, 9000);
    EXPECT_FALSE(core::breakFlag);
    EXPECT_FALSE(w.cmdBreak->isVisible());
    EXPECT_EQ(w.lblParFile->text(), "");
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_FALSE(w.optWork[1]->isEnabled());
    EXPECT_EQ(w.Check1->text(), "詳細");
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(panelText(w), "パラメータファイルが読み込まれていません。");
    EXPECT_EQ(core::parPath, first) << "the stopped file is not the main window's file";
    EXPECT_EQ(core::parPathPrev, first);
    EXPECT_FALSE(stored("ParFileFull"));
    EXPECT_FALSE(stored("ParFile"));
    EXPECT_TRUE(w.Command7->isEnabled());
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_TRUE(w.Check1->isEnabled());
    EXPECT_TRUE(sp.boxes.empty());
}

// Two clicks on the about button while the load yields would show and hide the about panel, and the
// hide unlocks the window: the commands would run on a half-loaded grid. The button is held with the
// rest until the load ends.
TEST_F(ParChoiceTest, AboutButtonIsHeldWhileTheLoadYields)
{
    const std::string big = writePar("big.par", options(testing_support::tky2jgdLine1, 2, 5000));
    frmMain& w = startWith("");
    ASSERT_TRUE(w.Command14->isEnabled());

    int pumps = 0;
    bool aboutHeld = false, panelShown = false;
    std::vector<std::string> freed;
    sp.onPump = [&] {
        if (++pumps != 1) return;
        aboutHeld = !w.Command14->isEnabled();
        click(w.Command14);
        panelShown = w.Frame19->isVisible();
        click(w.Command14);
        for (QPushButton* c : {w.Command1, w.Command2, w.Command6, w.Command7, w.cmdIkkatsu, w.cmdClear, w.Check1})
            if (c->isEnabled()) freed.push_back(c->text().toStdString());
    };
    sp.chooseNextFile(big);
    w.cmdPara->click();
    sp.onPump = nullptr;

    EXPECT_GE(pumps, 2);
    EXPECT_TRUE(aboutHeld);
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(freed.empty()) << freed.size() << " controls freed mid-load, the first " << freed.front();
    EXPECT_EQ(core::parCount, 5000) << "the load ran to its end";
    EXPECT_EQ(w.lblParFile->text(), "big.par (Ver.2.1.1)");
    // afterwards the about button works again
    EXPECT_TRUE(w.Command14->isEnabled());
    EXPECT_TRUE(w.Command1->isEnabled());
    click(w.Command14);
    EXPECT_TRUE(w.Frame19->isVisible());
}

// An error that none of the loader's handlers catches (the memory running out, say) ends at the event
// loop's last resort, which shows it. The load still ends as a load that failed with a handled error: the
// commands free, the stop button gone, the hourglass off, no grid, the previous file named; and the next
// load works.
TEST_F(ParChoiceTest, AnErrorThatEscapesTheLoadEndsItAsAHandledErrorDoes)
{
    const std::string first = writePar("tky.par", options(testing_support::tky2jgdLine1, 2, 10));
    const std::string big = writePar("big.par", options(testing_support::tky2jgdLine1, 2, 5000));
    frmMain& w = startWith(first);
    bool escapes = false;
    expectAnEscapedErrorToEndAsAHandledOne(
        sp,
        [&] {
            return controlsState(w, sp) + "; grid " + core::parHeader[1] + "; file " +
                   w.lblParFile->text().toStdString() + "; panel " + panelText(w);
        },
        [&](const std::function<void()>& fail) {
            sp.onPump = fail;
            if (escapes) sp.answerNext(MsgResult::Ok);  // the last resort; the loader's own failures are silent
            sp.chooseNextFile(big);
            clickThroughTheEventLoop(w.cmdPara);
            sp.onPump = nullptr;
            escapes = true;
        },
        [&] {
            EXPECT_FALSE(w.cmdBreak->isVisible());
            EXPECT_EQ(core::parPath, first) << "the previous file named";
            EXPECT_FALSE(stored("ParFileFull"));
        });
    sp.chooseNextFile(big);
    w.cmdPara->click();
    EXPECT_EQ(core::parCount, 5000) << "the next load works";
    EXPECT_EQ(w.lblParFile->text(), "big.par (Ver.2.1.1)");
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
