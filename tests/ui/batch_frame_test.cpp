// The batch button with the real run frame behind it: the shift engine of the frame's tests in the
// dispatch table, a small point file converted, shown and saved; and a full disk met while the work file
// or the save target is written.
//
// The full disk is a file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored, so a write past it fails with EFBIG,
// which counts as a full disk). The limit holds for the whole process and for every file it writes, so
// these runs happen in a child process: a fresh start of this test program running just that test (the
// death-test style "threadsafe"; a plain fork would copy a running Qt application).
#include "batch_fixture.h"

#include "batch/file_engine.h"
#include "core/shared_messages.h"
#include "runtime/errors.h"
#include "support/stub_file_engine.h"

#include <QListWidget>
#include <gtest/gtest-spi.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace ui_test;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

using testing_support::shiftListingRow;
using testing_support::simaPointRecord;

batch::RunContext lastContext;

// The frame with the shift engine (X + 100, Y + 200; a negative X fails).
batch::RunResult runShiftEngine(const batch::RunContext& context)
{
    lastContext = context;
    testing_support::ShiftEngine engine(100, 200);
    return batch::runFileEngine(context, engine);
}

// A file-size limit for the rest of the process: writes past `bytes` fail with EFBIG.
void limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

class BatchFrameTest : public BatchTest {
protected:
    // The plane/geographic XY -> BL row runs the frame with the shift engine, whose listing has one
    // header line.
    frmMain& startWithFrame()
    {
        frmMain& w = startBatch();
        batch::EngineRow* row = batch::findEngine(core::ConversionKind::PlaneGeographic, core::CoordinateRoute::XyToXyAndBl);
        row->engine = runShiftEngine;
        row->headerLines = 1;
        return w;
    }

    // Three points (X Y name) and a line that is no point; the second point fails.
    std::string pointFile()
    {
        const std::string path = folder.path().toStdString() + "/points.txt";
        writeLines(path, {"1000 2000 P1", "X Y name", "-5 7.5 NEG", "12.3456 -4.5 N3"});
        return path;
    }

    // The work file meets the limit after its header line: the work folder's message, the window
    // unlocked, the list rule (an empty list frees the settings), no save dialog.
    [[noreturn]] void fullWorkFolderInChild()
    {
        const ChildFailures failures;
        frmMain& w = startWithFrame();
        scriptStart(pointFile());
        sp.answerNext(MsgResult::Ok);
        limitFileSize(20);
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(sp.dialogs.size(), 1u) << "no save dialog";
        EXPECT_EQ(sp.boxes.size(), 2u);
        if (sp.boxes.size() == 2) {
            EXPECT_EQ(sp.boxes[1].text, core::workFolderFullMessage(work));
            EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
            EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
        }
        EXPECT_FALSE(exists(outPath()));
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        EXPECT_TRUE(w.Frame7->isEnabled());
        EXPECT_FALSE(w.cmdBreak2->isVisibleTo(&w));
        EXPECT_FALSE(sp.busy);
        EXPECT_TRUE(w.Command14->isEnabled()) << "the list rule, empty list";
        endChild(failures);
    }

    // The copy to the chosen file meets the limit (set while the save dialog is open): the old file
    // stays byte for byte with no temporary copy beside it, the error is reported with the target's
    // path, the window unlocked, the list rule (rows lock the settings).
    [[noreturn]] void fullSaveTargetInChild()
    {
        const ChildFailures failures;
        frmMain& w = startWithFrame();
        const std::string target = outPath();
        const std::string old = "old contents that must stay\r\n";
        {
            rt::TextFileWriter f(target, rt::TextFileWriter::Mode::Output);
            f.writeRaw(old);
            f.close();
        }
        scriptStart(pointFile());
        sp.chooseNextFile(target, [](const platform::CommonDialog&) { limitFileSize(50); });
        sp.answerNext(MsgResult::Ok);
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(sp.boxes.size(), 2u);
        if (sp.boxes.size() == 2) {
            EXPECT_EQ(sp.boxes[1].text, "「" + target + "」に保存できませんでした。\r\n" + rt::errorDescription(61));
            EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
            EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
        }
        EXPECT_EQ(rt::readFileBytes(target), old);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
            EXPECT_NE(entry.path().filename().string().rfind(".tolv-", 0), 0u)
                << "a temporary copy left behind: " << entry.path();
        EXPECT_EQ(w.List1->count(), 3);
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        EXPECT_FALSE(w.cmdBreak2->isVisibleTo(&w));
        EXPECT_FALSE(sp.busy);
        EXPECT_FALSE(w.Frame7->isEnabled()) << "the list rule, rows in the list";
        EXPECT_FALSE(w.Command14->isEnabled());
        endChild(failures);
    }

    // The expectations of a child process. The child of a death test reports nothing itself: its
    // failures are gathered here and written to its error output, which the parent shows.
    struct ChildFailures {
        ::testing::TestPartResultArray results;
        ::testing::ScopedFakeTestPartResultReporter reporter{
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results};
    };

    // Ends the child process: 0 when every expectation in it held.
    [[noreturn]] void endChild(const ChildFailures& failures)
    {
        int failed = 0;
        for (int i = 0; i < failures.results.size(); ++i) {
            const ::testing::TestPartResult& r = failures.results.GetTestPartResult(i);
            if (!r.failed()) continue;
            ++failed;
            std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
        }
        folder.remove();
        std::fflush(stderr);
        _exit(failed == 0 ? 0 : 1);
    }
};

TEST_F(BatchFrameTest, AWindowServedByTimeEndsShowingTheFinish)
{
    // a desktop that asks for an hour between yields: a short run never yields to it, and the window
    // still ends with the finish's captions
    sp.yieldInterval = 3600;
    frmMain& w = startWithFrame();
    int yieldsInRun = 0;
    sp.onPump = [&] {
        if (w.cmdBreak2->isVisibleTo(&w)) ++yieldsInRun;
    };
    scriptStart(pointFile());
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    sp.onPump = nullptr;
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(yieldsInRun, 0);
    EXPECT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.Label17[1]->text().toStdString(), "残り時間 0:00:00");
    EXPECT_EQ(w.Label17[2]->text().toStdString(), "4／4");
}

// A tool's run through the main window's progress that ends by an error leaves the paced view with
// the values it kept since its last yield; resetting the progress after it must not leave them for the
// next run to show at its start.
TEST_F(BatchFrameTest, ResettingTheProgressLeavesNothingForTheNextRun)
{
    sp.yieldInterval = 3600;
    frmMain& w = startWithFrame();
    batch::BatchRunView& view = w.batchRunView();
    view.setProgressMaximum(100);
    view.setProgressCaptions("経過時間 0:00:07", "残り時間 0:00:03", "70／100");
    view.setProgressValue(70);
    view.pumpEvents();  // within the interval: kept, not shown
    w.resetMainProgress();
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_EQ(w.Label17[2]->text().toStdString(), "70／100") << "the window shows the progress the run reached";

    // the next run starts with its own bar and captions only
    w.Label17[2]->clear();
    view.setProgressMaximum(5);
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_EQ(w.Label17[2]->text().toStdString(), "");
    scriptStart(pointFile());
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(w.Label17[2]->text().toStdString(), "4／4");
}

TEST_F(BatchFrameTest, SpaceAndSimaRunsThroughTheFrame)
{
    frmMain& w = startWithFrame();
    const std::string in = pointFile();

    // Space: the listing in the list without its header line, saved as written
    std::string workBytes;
    scriptStart(in);
    sp.chooseNextFile(outPath(), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "4行あります。\r\n変換を開始してよろしいですか？");
    const std::vector<std::string> rows = {
        shiftListingRow("P1", "1000.000", "2000.000", "1100.000", "2200.000"),
        shiftListingRow("NEG", "-5.000", "7.500", "-9999.", "-9999."),
        shiftListingRow("N3", "12.346", "-4.500", "112.346", "195.500"),
    };
    EXPECT_EQ(workBytes, "stub header\r\n" + rows[0] + rows[1] + rows[2]);
    EXPECT_EQ(rt::readFileBytes(outPath()), workBytes);
    ASSERT_EQ(w.List1->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string& r = rows[static_cast<size_t>(i)];
        EXPECT_EQ(w.List1->item(i)->text().toStdString(), r.substr(0, r.size() - 2)) << "the row without its line end";
    }
    EXPECT_EQ(w.Label10[25]->text(), "全 3 行");
    EXPECT_EQ(w.Label17[2]->text().toStdString(), "4／4");
    EXPECT_FALSE(exists(workPath()));
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
    EXPECT_FALSE(w.cmdBreak2->isVisibleTo(&w));
    EXPECT_FALSE(w.Command14->isEnabled()) << "rows in the list: the settings stay locked";
    EXPECT_FALSE(sp.busy);

    // SIMA (after "初期化", which empties the list): the failed point left out and said so, its number
    // used; nothing shown
    w.ToOption();
    w.Option1[3]->click();
    sp.boxes.clear();
    workBytes.clear();
    scriptStart(in);
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(outPath("out.sim"), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, "1点は変換できなかったため、出力に含めていません。");
    const std::string zone = std::to_string(lastContext.settings.zoneNo);
    EXPECT_EQ(workBytes, rt::utf8ToCp932("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系(" + zone +
                                         "系)\r\nZ00,/世界測地系 座標データ/,\r\nA00,\r\n") +
                             simaPointRecord("1", "P1", "1100.000", "2200.000") + simaPointRecord("3", "N3", "112.346", "195.500") +
                             "A99,\r\n");
    EXPECT_EQ(rt::readFileBytes(outPath("out.sim")), workBytes);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(exists(workPath()));
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
    EXPECT_TRUE(w.Command14->isEnabled()) << "an empty list: the settings free";
}

TEST_F(BatchFrameTest, AFullDiskUnderTheWorkFileNamesTheWorkFolder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fullWorkFolderInChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(BatchFrameTest, AFullDiskUnderTheSaveTargetKeepsTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fullSaveTargetInChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
