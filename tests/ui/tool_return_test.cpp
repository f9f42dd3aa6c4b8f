// Coming back from a tool that loads its own parameter file: the main window's file is reloaded, and a
// reload that fails is reported only when the main window had a file in use before the tool opened; a
// reload that an error none of its handlers catches ends, ends as a failed one.
#include "escaped_errors.h"
#include "ui_fixture.h"

#include "core/parfile.h"
#include "support/elevation_grid.h"
#include "support/parfile_generator.h"
#include "tools/chain/window/frmW.h"
#include "tools/height/window/frmH.h"
#include "tools/hokkaido/window/frmD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

using namespace ui_test;

namespace {

constexpr int chainItem = 2;   // "測地系変換＋地殻変動補正" in the tool list
constexpr int hokkaidoItem = 3;  // "北海道仕様(道庁座標変換)"
constexpr int heightItem = 6;  // "標高補正"

class ToolReturnTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(sp.info.folder));
        writeLines(programPath("height.par"), testing_support::elevationParFileLines("for PatchJGD(H) Ver.1.0.0", 0.5));
        store("Par3Full", programPath("height.par"));
        store("ParFileFull", programPath("missing.par"));  // no main file: the first start without one
    }

    static void openTool(frmMain& w, int item)
    {
        w.Command7->click();
        w.Combo3->setCurrentIndex(item);
        w.Command13->click();
    }

    // Opens the elevation tool (which loads its own file into the one grid) and leaves it at once.
    void openAndLeaveTheElevationTool(frmMain& w)
    {
        openTool(w, heightItem);
        ASSERT_NE(w.toolWindow(), nullptr);
        ASSERT_FALSE(core::parHeader[1].empty()) << "the tool's file is in the grid";
        sp.boxes.clear();
        auto* tool = qobject_cast<frmH*>(w.toolWindow());
        ASSERT_NE(tool, nullptr);
        tool->Command7->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(w.toolWindow(), nullptr);
    }
};

// With no main file loaded there is nothing to give back, also after the detail panel has said so (its
// text then stands as the first header line): leaving the tool reports no failed reload. The tool's file
// is gone from the window all the same: no label names it and no conversion kind it allowed stays
// chosen, or the crustal-deformation correction would read the tool's grid.
TEST_F(ToolReturnTest, NoMainFileMeansNoReloadFailureOnReturn)
{
    for (const bool panelOpened : {false, true}) {
        SCOPED_TRACE(panelOpened ? "after the detail panel" : "panel never opened");
        frmMain& w = start();
        ASSERT_TRUE(started);
        w.show();
        ASSERT_TRUE(core::parHeader[1].empty());
        if (panelOpened) {
            w.Check1->setChecked(true);
            ASSERT_EQ(core::parHeader[1], "パラメータファイルが読み込まれていません。");
            w.Check1->setChecked(false);
        }
        openAndLeaveTheElevationTool(w);
        EXPECT_TRUE(sp.boxes.empty()) << sp.boxes.front().text;
        EXPECT_TRUE(core::parHeader[1].empty()) << "the tool's file does not stay in the grid";
        EXPECT_EQ(w.lblParFile->text(), "");
        EXPECT_TRUE(w.optWork[2]->isChecked());
        EXPECT_FALSE(w.optWork[1]->isEnabled());
        window.reset();
        sp.boxes.clear();
    }
}

// The reload on leaving a tool fails by an error that none of its handlers catches (the memory running
// out as the grid is read, say), shown by the event loop's last resort. It still ends as a reload that
// failed: the tool gone, the main window shown without the tool's file in its grid or label, the carried
// records dropped; and the exit then ends the program, which a tool window left behind would refuse.
TEST_F(ToolReturnTest, AnErrorThatEscapesTheReloadEndsItAsAFailedReload)
{
    testing_support::ParFileOptions par;
    par.line1 = testing_support::tky2jgdLine1;
    par.headerLines = 2;
    par.records = 30;
    testing_support::writeFileBytes(programPath("main.par"), testing_support::generateParFile(par).bytes);
    store("ParFileFull", programPath("main.par"));
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.show();
    ASSERT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);

    const auto state = [&] {
        std::string text = controlsState(w, sp);
        for (const QRadioButton* o : w.optWork) text += o->isChecked() ? " chosen" : " -";
        return text + (w.toolWindow() ? " tool open" : " tool gone") + (w.isVisible() ? " main shown" : " main hidden") +
               " grid [" + core::parHeader[1] + "] label [" + w.lblParFile->text().toStdString() + "|" +
               w.lblParFile->toolTip().toStdString() + "] carried [" + core::scratchText + "]";
    };
    // the back button of a tool, or none for its close box
    using BackButton = QPushButton* (*)(QWidget& tool);
    struct Case {
        const char* what;
        int item;
        BackButton back;
    };
    const Case cases[] = {
        {"the elevation tool's back button", heightItem,
         [](QWidget& t) { return qobject_cast<frmH*>(&t)->Command7; }},
        {"the chain tool's back button", chainItem, [](QWidget& t) { return qobject_cast<frmW*>(&t)->Command6; }},
        {"the Hokkaido tool's back button", hokkaidoItem,
         [](QWidget& t) { return qobject_cast<frmD*>(&t)->Command7; }},
        {"the elevation tool's close box", heightItem, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectAnEscapedErrorToEndAsAHandledOne(
            sp, state,
            [&](const std::function<void()>& fail) {
                openTool(w, c.item);
                ASSERT_NE(w.toolWindow(), nullptr);
                core::scratchText = "\r\nD00,1,";
                sp.boxes.clear();
                sp.onBusyCursor = [&](bool on) {
                    if (on) fail();
                };
                if (c.back) {
                    sp.answerNext(platform::MsgResult::Ok);  // the failure, or the last resort's box
                    clickThroughTheEventLoop(c.back(*w.toolWindow()));
                } else {
                    sp.answerNext(platform::MsgResult::Yes);  // close
                    sp.answerNext(platform::MsgResult::Ok);
                    w.toolWindow()->close();
                }
                sp.onBusyCursor = nullptr;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            [&] {
                // the main file back in use for the next reload
                static_cast<tools::ToolHost&>(w).restoreMainParFile(programPath("main.par"));
                ASSERT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);
            });
    }

    // the exit, through the event loop as the program runs it; a loop that a window keeps is given up
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    sp.answerNext(platform::MsgResult::Yes);
    QTimer::singleShot(0, &w, [&w] { w.Command6->click(); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program did not end";
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
