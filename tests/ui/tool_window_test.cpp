// The frame every tool window shares and what the main window gives the tools: the leave path of the
// back buttons that asks nothing, the close box that always asks, the busy state in which the close box
// is ignored, the order "main window shown, then the tool's hand-back", the default-button tracker, the
// host calls and the reload of the main parameter file on leaving, also when it fails.
#include "fake_tool_host.h"
#include "ui_fixture.h"

#include "support/parfile_generator.h"
#include "tools/window/default_button_tracker.h"
#include "tools/par_files.h"
#include "tools/window/tool_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <functional>
#include <vector>

using namespace ui_test;
using platform::MsgResult;

namespace {

// A host that records what the tool asks of it, in order.
using RecordingHost = testing_support::FakeToolHost;

// The smallest ToolWindow subclass: it gives the base its caption, close question and question
// title, and overrides leaving() so each hand-back is logged in the host's call list, next to the
// host's own "show".
class TestTool : public tools::ToolWindow {
public:
    explicit TestTool(RecordingHost& host) : ToolWindow(host, "試験", "終了してもよろしいですか？", "試験ツール"), host_(host)
    {
    }
    std::function<void()> duringLeaving;  // runs inside leaving(), as a reload that yields would

protected:
    // The call is logged before the hook runs, so the recorded order stays "show", "leaving" even
    // when the hook re-enters close() or leave().
    void leaving() override
    {
        host_.calls.push_back("leaving");
        if (duringLeaving) duringLeaving();
    }

private:
    // Host and tool are fixture members, and the tool is deleted in the fixture's destructor body,
    // so the host is still alive whenever the tool can reach it.
    RecordingHost& host_;
};

class ToolWindowTest : public ::testing::Test {
protected:
    ToolWindowTest()
    {
        // Held in a QPointer, which turns null once the tool's deferred self-delete runs; left()
        // reads exactly that.
        tool = new TestTool(host);
        tool->show();
        // Seeds the carried records: a completed leave must empty them, and a refused close must
        // keep them.
        core::scratchText = "\r\nD00,1,";
    }
    // data() is null after the tool deleted itself, and deleting null does nothing, so this only
    // removes a tool that never left.
    ~ToolWindowTest() override { delete tool.data(); }
    // Deletes a tool that closed (WA_DeleteOnClose).
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Stays false after close() or leave() until flushDeletes() has delivered the deferred delete.
    bool left() const { return tool.isNull(); }

    testing_support::ScriptedPlatform sp;
    RecordingHost host;
    QPointer<TestTool> tool;
};

TEST_F(ToolWindowTest, BackAsksNothingAndShowsTheMainWindowBeforeTheHandBack)
{
    EXPECT_EQ(tool->pos(), QPoint(40, 30));
    // leave() is the back-button path: it asks nothing, records the host's "show" before
    // "leaving", deletes the tool and empties the carried records.
    tool->leave();
    flushDeletes();
    EXPECT_TRUE(sp.boxes.empty());
    // "show" first means the main window is already visible when the tool's hand-back runs.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "leaving"}));
    EXPECT_TRUE(left());
    EXPECT_TRUE(core::scratchText.empty());
}

TEST_F(ToolWindowTest, CloseBoxAlwaysAsksAndNoKeepsTheTool)
{
    // The single question asked by close() gets this No, so the tool must stay visible and no host
    // call may be recorded.
    sp.answerNext(MsgResult::No);
    tool->close();
    flushDeletes();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "終了してもよろしいですか？");
    EXPECT_EQ(sp.boxes[0].title, "試験ツール");
    EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Question);
    ASSERT_FALSE(left());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(core::scratchText, "\r\nD00,1,") << "the carried records stay for a later save";

    // A second close asks again, taking the box count from 1 to 2, so a refused question is never
    // remembered.
    sp.answerNext(MsgResult::Yes);
    tool->close();
    flushDeletes();
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "leaving"}));
    EXPECT_TRUE(left());
    EXPECT_TRUE(core::scratchText.empty());
}

TEST_F(ToolWindowTest, WhileBusyTheCloseBoxAndBackAreIgnored)
{
    // While busy, both leave paths are dropped before any question: no box, no host call, and the
    // tool still exists.
    tool->setBusy(true);
    EXPECT_TRUE(tool->isBusy());
    tool->close();
    tool->leave();
    flushDeletes();
    EXPECT_TRUE(sp.boxes.empty()) << "no question while a run works";
    ASSERT_FALSE(left());
    EXPECT_TRUE(host.calls.empty());

    // Clearing busy restores the normal close, which asks once and then leaves.
    tool->setBusy(false);
    sp.answerNext(MsgResult::Yes);
    tool->close();
    flushDeletes();
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_TRUE(left());
}

TEST_F(ToolWindowTest, ACloseDuringTheHandBackIsIgnored)
{
    // the reload on leaving yields to the event loop, where the user may close or click again
    tool->duringLeaving = [this] {
        EXPECT_FALSE(tool->isEnabled());
        tool->close();
        tool->leave();
    };
    tool->leave();
    flushDeletes();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "leaving"}));
    EXPECT_TRUE(left());
}

// ---- the default-button tracker

class TrackerTest : public ::testing::Test {
protected:
    // Three line edits and two buttons; the click counters and the returnPressed counter show
    // whether the tracker pressed a button and swallowed the key, or left the key to the box.
    TrackerTest()
    {
        for (QLineEdit*& box : boxes) box = new QLineEdit(&window);
        button = new QPushButton("変換(&A)", &window);
        other = new QPushButton("一括変換(&B)", &window);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
        for (QLineEdit* box : boxes) QObject::connect(box, &QLineEdit::returnPressed, [this] { ++returnsSeen; });
        // Built after the widgets, on the same window.
        tracker = new tools::DefaultButtonTracker(&window);
    }
    static void focus(QWidget* box, bool in)
    {
        // Focus is sent as synthetic events, so the tests work without the window being shown or
        // active.
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &event);
    }
    static void key(QWidget* box, int k)
    {
        // Key_A carries the text "a" so the line edit inserts it; Return and Enter carry "\r".
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_A ? "a" : "\r");
        QApplication::sendEvent(box, &press);
    }

    QWidget window;
    QLineEdit* boxes[3] = {};
    QPushButton* button = nullptr;
    QPushButton* other = nullptr;
    tools::DefaultButtonTracker* tracker = nullptr;
    int clicks = 0, otherClicks = 0, returnsSeen = 0;
};

TEST_F(TrackerTest, ABoundBoxMakesItsButtonTheDefaultWhileItHasTheFocus)
{
    // bind() pairs each box with its own button; nothing becomes default until a bound box gains
    // focus.
    tracker->bind(boxes[0], button);
    tracker->bind(boxes[1], other);
    // Without focus, Return reaches the box: returnPressed counts 1 and no button is clicked.
    key(boxes[0], Qt::Key_Return);
    EXPECT_EQ(clicks, 0) << "no default before the focus";
    EXPECT_EQ(returnsSeen, 1);

    focus(boxes[0], true);
    EXPECT_TRUE(button->isDefault());
    EXPECT_EQ(tracker->defaultButton(), button);
    // Both Return and Enter click the bound button, giving clicks 2, while returnsSeen stays at 1.
    for (int k : {Qt::Key_Return, Qt::Key_Enter}) key(boxes[0], k);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(returnsSeen, 1) << "the key is swallowed";
    key(boxes[0], Qt::Key_A);
    EXPECT_EQ(boxes[0]->text(), "a") << "other keys reach the box";

    focus(boxes[0], false);
    // Focus leaving the first box and entering the second moves the default from button to other.
    focus(boxes[1], true);
    EXPECT_FALSE(button->isDefault());
    EXPECT_TRUE(other->isDefault());
    key(boxes[1], Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 2);

    focus(boxes[1], false);
    EXPECT_EQ(tracker->defaultButton(), nullptr);
    // With no bound box focused there is no default, so Return clicks nothing and otherClicks
    // stays at 1.
    key(boxes[1], Qt::Key_Return);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(TrackerTest, ADefaultSetByTheToolServesTheWatchedBoxesUntilCleared)
{
    // watch() registers a box without a button; the default then comes from setDefault().
    tracker->watch(boxes[1]);
    tracker->watch(boxes[2]);
    tracker->setDefault(button);
    EXPECT_TRUE(button->isDefault());
    // A focus-out followed by focus-in on another watched box keeps the tool's default in place.
    focus(boxes[1], false);  // moving between watched boxes keeps it
    focus(boxes[2], true);
    key(boxes[2], Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    key(boxes[0], Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "a box the tracker does not watch is left alone";

    button->setEnabled(false);
    key(boxes[2], Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "a disabled default is not pressed";
    button->setEnabled(true);

    // A null default clears isDefault and stops Return from clicking.
    tracker->setDefault(nullptr);
    EXPECT_FALSE(button->isDefault());
    key(boxes[2], Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

// ---- the host calls of the main window

class ToolHostTest : public MainWindowTest {
protected:
    // Opens the options page, picks the fourth combo item and presses next; the tool must then
    // exist.
    static void openHokkaidoTool(frmMain& w)
    {
        w.Command7->click();
        w.Combo3->setCurrentIndex(3);
        w.Command13->click();
        ASSERT_NE(w.toolWindow(), nullptr);
    }
    // The first answer, Yes, goes to the close question; any further answers follow in order, such
    // as {Ok} for the reload failure box.
    void closeTool(frmMain& w, std::vector<MsgResult> more = {})
    {
        sp.answerNext(MsgResult::Yes);
        for (MsgResult m : more) sp.answerNext(m);
        w.toolWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes a generated parameter file of 30 records under the program folder, with the given
    // first line and number of header lines.
    void writePar(const std::string& name, const std::string& line1, int headerLines)
    {
        testing_support::ParFileOptions o;
        o.line1 = line1;
        o.headerLines = headerLines;
        o.records = 30;
        testing_support::writeFileBytes(programPath(name), testing_support::generateParFile(o).bytes);
    }
};

TEST_F(ToolHostTest, ZoneTextNamingOptionsAndDetailPanel)
{
    frmMain& w = start();
    tools::ToolHost& host = w;
    // Index 12 yields the zone line that begins with "13".
    w.cmbPara->setCurrentIndex(12);
    EXPECT_EQ(host.zoneListText(), "13  440000.  1441500.");
    w.Check2->setChecked(true);
    w.Text4[0]->setText("P");
    w.Text4[1]->setText("-a");
    w.Text7[4]->setText("10");
    // The options are read from the boxes: Check2 gives serial numbering, Text4[0] and Text4[1]
    // give prefix and suffix, and Text7[4] gives the start number 10.
    const core::BatchOptions o = host.batchOptions();
    EXPECT_TRUE(o.serialNumbering);
    EXPECT_EQ(o.namePrefix, "P");
    EXPECT_EQ(o.nameSuffix, "-a");
    EXPECT_EQ(o.startNumber, 10);
    // The main window is shown first; otherwise Frame11 would report hidden whatever
    // hideDetailPanel() did.
    w.show();
    w.Frame11->show();
    host.hideDetailPanel();
    EXPECT_FALSE(w.Frame11->isVisible());
}

TEST_F(ToolHostTest, AFailedReloadLeavesNoGridAndSaysWhy)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writePar("main.par", testing_support::tky2jgdLine1, 2);
    writePar("patch.par", testing_support::patchJgdLine1, 16);
    store("ParFileFull", programPath("main.par"));
    frmMain& w = start();
    w.show();
    // The start loaded main.par: its first line is in the header and optWork[0] is selected.
    ASSERT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);
    ASSERT_TRUE(w.optWork[0]->isChecked());

    // a tool's file in the grid, and the main file gone meanwhile
    openHokkaidoTool(w);
    // The tool's file now fills the grid, and main.par is deleted, so the reload on leaving must
    // fail.
    ASSERT_FALSE(core::loadParFile(programPath("patch.par")).empty());
    std::remove(programPath("main.par").c_str());
    closeTool(w, {MsgResult::Ok});
    ASSERT_EQ(sp.boxes.size(), 2u);
    // The failure box gives the full path, a CRLF, then the message.
    EXPECT_EQ(sp.boxes[1].text, programPath("main.par") + "\r\nパラメータファイルを読み込めません。");
    EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
    EXPECT_EQ(sp.boxes[1].icon, platform::MsgIcon::Critical);
    // After the failure, the header line, the label and its tooltip are all empty, and optWork[2]
    // is selected, so the grid still holding patch.par is not offered for use.
    EXPECT_EQ(core::parHeader[1], "") << "the tool's grid is not used by the main window";
    EXPECT_EQ(w.lblParFile->text(), "");
    EXPECT_EQ(w.lblParFile->toolTip(), "");
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_TRUE(w.isVisible());

    // the file back: the next reload works as before
    writePar("main.par", testing_support::tky2jgdLine1, 2);
    // main.par is reloaded directly, so the next leave starts from a working main file.
    ASSERT_FALSE(core::loadParFile(programPath("main.par")).empty());
    openHokkaidoTool(w);
    ASSERT_FALSE(core::loadParFile(programPath("patch.par")).empty());
    closeTool(w);
    // One more box, the question only: the reload succeeded and restored the header and the
    // tooltip path.
    EXPECT_EQ(sp.boxes.size(), 3u) << "only the question";
    EXPECT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);
    EXPECT_EQ(w.lblParFile->toolTip().toStdString(), programPath("main.par"));
}

TEST_F(ToolHostTest, AMainFileThatFailedAtStartIsNotReportedOnLeaving)
{
    QDir().mkpath(QString::fromStdString(sp.info.folder));
    writePar("patch.par", testing_support::patchJgdLine1, 16);
    // The stored path names a file that is never written, so the start load fails.
    store("ParFileFull", programPath("gone.par"));
    frmMain& w = start();
    w.show();
    openHokkaidoTool(w);
    ASSERT_FALSE(core::loadParFile(programPath("patch.par")).empty());
    // Leaving does not report the failure again, but it still clears the header so the tool's grid
    // is not left in use.
    closeTool(w);
    EXPECT_EQ(sp.boxes.size(), 1u) << "only the question";
    EXPECT_EQ(core::parHeader[1], "") << "still, the tool's grid is not left usable";
}

}  // namespace
