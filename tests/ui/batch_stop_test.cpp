// Stopping a batch run: the stop button only asks, the engine ends before its next line, and the run's
// end (unlock, work file, list rule) follows once the engine has returned; nothing can start a second run
// inside the first; the close box during a run, also when an error then escapes the run.
#include "batch_fixture.h"
#include "escaped_errors.h"

#include <QGroupBox>
#include <QProgressBar>

using namespace ui_test;
using platform::MsgResult;

namespace {

TEST_F(BatchTest, StopKeepsTheListAndEndsOnceTheEngineHasReturned)
{
    for (bool withRows : {true, false}) {
        frmMain& w = startBatch();
        if (withRows) {
            w.List1->addItem("earlier row");
            w.Label10[25]->setText("全 1 行");
            w.kankyou3();
            w.Command14->setEnabled(false);
        }
        engine.rows = 50;
        scriptStart(input(3));
        int64_t stoppedAt = 0;
        engine.beforeRow = [&](int64_t row) {
            if (row == 10) {
                stoppedAt = row;
                w.cmdBreak2->click();
                // inside the engine's yield: still locked, the work file still there
                EXPECT_FALSE(w.cmdBreak2->isVisibleTo(&w));
                EXPECT_TRUE(locked(w));
                EXPECT_TRUE(exists(workPath()));
                EXPECT_TRUE(core::breakFlag);
                EXPECT_TRUE(core::runStopped);
            }
            EXPECT_LE(row, 10) << "the engine stops before its next line";
        };
        w.cmdIkkatsu->click();
        EXPECT_EQ(stoppedAt, 10);
        EXPECT_TRUE(engine.returned);
        EXPECT_EQ(sp.boxes.size(), 1u) << "the confirmation only";
        EXPECT_TRUE(sp.dialogs.size() == 1u) << "no save dialog";
        EXPECT_FALSE(exists(workPath()));
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        EXPECT_FALSE(w.Frame19->isVisibleTo(&w));
        EXPECT_FALSE(sp.busy);
        EXPECT_EQ(w.ProgressBar1->value(), 0);
        EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
        if (withRows) {
            ASSERT_EQ(w.List1->count(), 1);
            EXPECT_EQ(w.List1->item(0)->text(), "earlier row");
            EXPECT_EQ(w.Label10[25]->text(), "全 1 行");
            EXPECT_FALSE(w.Frame7->isEnabled()) << "the settings stay locked under the rows";
            EXPECT_FALSE(w.Command14->isEnabled());
        } else {
            EXPECT_EQ(w.List1->count(), 0);
            EXPECT_TRUE(w.Frame7->isEnabled());
            EXPECT_TRUE(w.Command14->isEnabled());
        }
        window.reset();
        sp.boxes.clear();
        sp.dialogs.clear();
        engine = FakeEngine{};
    }
}

TEST_F(BatchTest, AStopDuringTheLastLineIsAStop)
{
    frmMain& w = startBatch();
    engine.rows = 3;
    scriptStart(input(3));
    engine.beforeRow = [&](int64_t row) {
        if (row == 3) w.stopBatch();
    };
    w.cmdIkkatsu->click();
    EXPECT_EQ(sp.dialogs.size(), 1u) << "nothing offered for saving";
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(exists(workPath()));
    EXPECT_FALSE(core::breakFlag);
}

TEST_F(BatchTest, NoSecondRunInsideTheFirstAndAFullRunAfterAStop)
{
    frmMain& w = startBatch();
    engine.rows = 20;
    scriptStart(input(3));
    engine.beforeRow = [&](int64_t row) {
        if (row != 5) return;
        // the stop and a click on the batch button beneath it in one event pass
        w.cmdBreak2->click();
        w.cmdIkkatsu->click();
        w.runBatchConversion();
    };
    w.cmdIkkatsu->click();
    EXPECT_EQ(engine.calls, 1);
    EXPECT_EQ(sp.dialogs.size(), 1u);
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_TRUE(sp.scriptDone());

    // the next run goes through to the end
    engine.beforeRow = {};
    sp.boxes.clear();
    scriptStart(input(3));
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    EXPECT_EQ(engine.calls, 2);
    EXPECT_EQ(w.List1->count(), 20);
    EXPECT_EQ(w.Label10[25]->text(), "全 20 行");
    EXPECT_NE(rt::readFileBytes(outPath()).find(engine.row(20)), std::string::npos);
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(BatchTest, TheAnalysisCaptionKeepsItsWorkFile)
{
    frmMain& w = startBatch();
    scriptStart(input(3));
    engine.beforeRow = [&](int64_t row) {
        if (row != 2) return;
        w.cmdBreak2->setText("解析中止(&J)");
        w.cmdBreak2->click();
    };
    w.cmdIkkatsu->click();
    EXPECT_TRUE(exists(workPath()));
    EXPECT_EQ(w.cmdBreak2->text(), "処理中止(&J)");
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
}

TEST_F(BatchTest, TheCloseBoxDuringARun)
{
    // No: the run goes on to its save dialog
    {
        frmMain& w = startBatch();
        scriptStart(input(3));
        sp.answerNext(MsgResult::No);
        sp.chooseNextFile(outPath());
        bool cancel = false;
        engine.beforeRow = [&](int64_t row) {
            if (row == 2) w.queryCloseMainWindow(cancel, 0);
        };
        w.cmdIkkatsu->click();
        EXPECT_TRUE(cancel);
        EXPECT_FALSE(w.ended());
        EXPECT_EQ(sp.boxes[1].title, "終了");
        EXPECT_TRUE(exists(outPath()));
        EXPECT_TRUE(sp.scriptDone());
    }
    // Yes: the run stops, and the program ends after the engine has returned
    window.reset();
    sp.boxes.clear();
    sp.dialogs.clear();
    engine = FakeEngine{};
    engine.rows = 10;
    frmMain& w = startBatch();
    sp.settings.erase("Tolv TOOL 4/Startup/Kei");
    scriptStart(input(3));
    sp.answerNext(MsgResult::Yes);
    bool cancel = false;
    engine.beforeRow = [&](int64_t row) {
        if (row != 2) return;
        w.queryCloseMainWindow(cancel, 0);
        EXPECT_TRUE(cancel) << "the window stays while the engine runs";
        EXPECT_FALSE(w.ended());
        EXPECT_FALSE(stored("Kei"));
        EXPECT_TRUE(exists(workPath()));
    };
    w.cmdIkkatsu->click();
    EXPECT_TRUE(engine.returned);
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(stored("Kei"));
    EXPECT_FALSE(exists(workPath()));
    EXPECT_EQ(sp.dialogs.size(), 1u);
    EXPECT_TRUE(sp.scriptDone());
}

// The program was to end after the run, but an error that none of the run's handlers catches ended it
// instead: the window stays after the error's message, and the next run, which completes, does not end the
// program.
TEST_F(BatchTest, TheCloseBoxDuringARunThatAnErrorThenEnds)
{
    frmMain& w = startBatch();
    engine.rows = 10;
    scriptStart(input(3));
    sp.answerNext(MsgResult::Yes);  // the exit
    sp.answerNext(MsgResult::Ok);   // the error
    bool cancel = false;
    engine.beforeRow = [&](int64_t row) {
        if (row != 2) return;
        w.queryCloseMainWindow(cancel, 0);
        throw std::bad_alloc();
    };
    clickThroughTheEventLoop(w.cmdIkkatsu);
    EXPECT_TRUE(cancel);
    ASSERT_FALSE(sp.boxes.empty());
    EXPECT_EQ(sp.boxes.back().text, std::bad_alloc().what());
    EXPECT_FALSE(w.ended());
    EXPECT_FALSE(locked(w));
    EXPECT_TRUE(sp.scriptDone());

    engine = FakeEngine{};
    sp.boxes.clear();
    scriptStart(input(3));
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(w.List1->count(), 3) << "the next run completes";
    EXPECT_FALSE(w.ended()) << "and leaves the program running";
}

}  // namespace
