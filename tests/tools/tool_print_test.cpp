// The tools' list print: the page question, the print setup with its proposed orientation, the header on
// every page above at most n rows, the fixed font, margins and offset, the fitted pitch that keeps every
// row on the paper, cancel, and a failing printer.
#include "batch/batch_driver.h"
#include "core/work_files.h"
#include "output/print_settings.h"
#include "support/scripted_platform.h"
#include "tools/tool_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::MsgResult;

// Fixture for the list print. It points the shared print settings at a fixed font, size and offset
// for each test and puts the defaults back afterwards, because these settings are namespace-level
// globals seen by every test in the binary.
class ToolPrintTest : public ::testing::Test {
protected:
    ToolPrintTest()
    {
        output::printFont = "IPAMincho";
        output::printFontSize = "6";  // the list print keeps to 8 points
        // The offset of 5 moves only the default top: PagesOfTheHeaderAndNRows expects the first
        // text at 20, while a job with its own tops keeps its 15.
        output::printOffsetY = "5";
    }
    // The defaults go back even when a test fails, so the next test starts from the defaults and
    // not from this fixture's values.
    ~ToolPrintTest() override
    {
        output::printFont = output::defaultPrintFont;
        output::printFontSize = output::defaultPrintFontSize;
        output::printOffsetY = output::defaultPrintOffsetY;
    }
    // Header lines read "header 1".."header n" and rows "row 1".."row n". Numbering from 1 lets a
    // test name the first row it expects on each page.
    static tools::ToolPrintJob job(size_t rows, size_t perPage, int orientation, size_t headerLines = 9)
    {
        tools::ToolPrintJob j;
        for (size_t i = 0; i < headerLines; ++i) j.header.push_back("header " + std::to_string(i + 1));
        for (size_t i = 0; i < rows; ++i) j.rows.push_back("row " + std::to_string(i + 1));
        j.rowsPerPage = perPage;
        j.orientation = orientation;
        return j;
    }
    testing_support::ScriptedPlatform sp;
    // A reference into sp, so `printer = {}` resets the recording printer that sp prints through
    // rather than rebinding this name.
    testing_support::RecordingPrinter& printer = sp.recordingPrinter;
};

TEST_F(ToolPrintTest, PagesOfTheHeaderAndNRows)
{
    struct Case {
        size_t rows, perPage;
        int orientation;
        size_t headerLines;
        std::vector<size_t> rowsOnPages;
    };
    // Pages follow from rows and rows per page. For example, 81 rows at 80 per page give {80, 1},
    // and 101 rows at 50 give {50, 50, 1}. The last case has 14 header lines, which the fitted
    // pitch must fit above 80 rows.
    const Case cases[] = {
        {80, 80, platform::cdlPortrait, 9, {80}},
        {81, 80, platform::cdlPortrait, 9, {80, 1}},
        {100, 50, platform::cdlLandscape, 15, {50, 50}},
        {101, 50, platform::cdlLandscape, 15, {50, 50, 1}},
        {80, 80, platform::cdlPortrait, 14, {80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.headerLines) + " header lines");
        // Calls and texts build up in the recording printer, so each case starts from an empty
        // one.
        printer = {};
        const bool portrait = c.orientation == platform::cdlPortrait;
        // The same two sides, swapped for landscape, so that every case prints on a page of its
        // own orientation.
        printer.pageWidth = portrait ? 202.94 : 289.94;
        printer.pageHeight = portrait ? 289.94 : 202.94;
        // The Ok answers the page question. The print setup then returns the job's orientation,
        // and its callback checks that the dialog offered that orientation.
        sp.answerNext(MsgResult::Ok);
        sp.choosePrinterNext(c.orientation, [&](const platform::CommonDialog& d) {
            EXPECT_EQ(d.orientation, c.orientation);
        });
        EXPECT_TRUE(tools::printToolList(job(c.rows, c.perPage, c.orientation, c.headerLines)));
        EXPECT_EQ(sp.boxes.back().text, "A4で " + std::to_string(c.rowsOnPages.size()) + " ページになります。");
        EXPECT_EQ(sp.boxes.back().title, "印刷");
        EXPECT_EQ(sp.boxes.back().buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(sp.boxes.back().icon, platform::MsgIcon::Information);
        EXPECT_EQ(printer.page, static_cast<int>(c.rowsOnPages.size()));
        // next holds the number of the first row expected on the page. For 101 rows at 50 per
        // page, the pages start with rows 1, 51 and 101.
        size_t next = 1;
        for (size_t p = 0; p < c.rowsOnPages.size(); ++p) {
            const std::vector<std::string> texts = printer.pageTexts(static_cast<int>(p + 1));
            ASSERT_EQ(texts.size(), c.headerLines + c.rowsOnPages[p]);
            EXPECT_EQ(texts[0], "header 1") << "the header on every page";
            EXPECT_EQ(texts[c.headerLines], "row " + std::to_string(next));
            next += c.rowsOnPages[p];
        }
        // Every text starts at the same left edge, and its line ends on the paper. This is the
        // check that the pitch was fitted to the page.
        for (const testing_support::PrintedText& t : printer.texts) {
            EXPECT_EQ(t.x, 20);
            EXPECT_LE(t.top + printer.lineHeight, printer.pageHeight) << t.text << " falls off the page";
        }
        EXPECT_EQ(printer.texts.front().top, 20) << "15 mm and the offset of 5 mm";
        EXPECT_EQ(printer.calls.back(), "end");
        // The requested size is 6, but the list print uses 8 points.
        EXPECT_NE(std::find(printer.calls.begin(), printer.calls.end(), "font IPAMincho 8 0"), printer.calls.end());
    }
    // Every scripted answer and printer choice was used up.
    EXPECT_TRUE(sp.scriptDone());
}

// The job asks for landscape, the user picks portrait, and the rows per page stay at 50. So 100
// rows still give 2 pages, and page 1 holds 15 header lines plus 50 rows, 65 texts.
TEST_F(ToolPrintTest, TheUserMayTurnThePaperButNStays)
{
    sp.answerNext(MsgResult::Ok);
    sp.choosePrinterNext(platform::cdlPortrait);
    printer.pageWidth = 202.94;
    printer.pageHeight = 289.94;
    EXPECT_TRUE(tools::printToolList(job(100, 50, platform::cdlLandscape, 15)));
    EXPECT_EQ(printer.page, 2);
    EXPECT_EQ(printer.pageTexts(1).size(), 65u);
}

// A job that sets its own paper, font, margin and tops, with no question and a blank header line.
TEST_F(ToolPrintTest, AJobsOwnPaperFontMarginAndTops)
{
    printer.pageWidth = 202.94;
    printer.pageHeight = 289.94;
    printer.lineHeight = 3.5;  // 9 pt: the pitch must shrink
    // 160 rows at 80 per page with 3 header lines give two full pages.
    tools::ToolPrintJob j = job(160, 80, platform::cdlPortrait, 3);
    j.header[1].clear();
    // Without the lead text there is no page question, so no answer is scripted.
    j.pagesLead.reset();
    j.a4Paper = true;
    j.fontPoints = 9;
    j.leftMm = 30;
    j.firstPageTop = 15;
    j.laterPagesTop = 20;
    sp.choosePrinterNext(platform::cdlPortrait);
    EXPECT_TRUE(tools::printToolList(j));
    EXPECT_TRUE(sp.boxes.empty()) << "no page question";
    ASSERT_GE(printer.calls.size(), 2u);
    EXPECT_EQ(printer.calls[0], "paper A4") << "the paper before the print setup";
    EXPECT_NE(std::find(printer.calls.begin(), printer.calls.end(), "font IPAMincho 9 0"), printer.calls.end());
    ASSERT_EQ(printer.pageTexts(1).size(), 2u + 80u) << "the blank header line draws nothing";
    ASSERT_EQ(printer.pageTexts(2).size(), 2u + 80u) << "the pitch fits the lower page too";
    // With the blank second line skipped, the third header line is the second text on the page.
    EXPECT_EQ(printer.pageTexts(2)[1], "header 3");
    std::vector<testing_support::PrintedText> firstOnPage;
    for (const testing_support::PrintedText& t : printer.texts) {
        EXPECT_EQ(t.x, 30);
        EXPECT_LE(t.top + printer.lineHeight, printer.pageHeight) << t.text << " falls off the page";
        // The "header 1" text on each page shows that page's top, for comparing the first page
        // with the later ones.
        if (t.text == "header 1") firstOnPage.push_back(t);
    }
    ASSERT_EQ(firstOnPage.size(), 2u);
    EXPECT_EQ(firstOnPage[0].top, 15) << "not moved by the print offset";
    EXPECT_EQ(firstOnPage[1].top, 20);
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(ToolPrintTest, CancelAnEmptyListAndAFailingPrinter)
{
    // An empty list returns false before anything is asked.
    EXPECT_FALSE(tools::printToolList(job(0, 80, platform::cdlPortrait)));
    EXPECT_TRUE(sp.boxes.empty()) << "an empty list: no question";

    // A cancel on the page question stops the print before the print setup opens.
    sp.answerNext(MsgResult::Cancel);
    EXPECT_FALSE(tools::printToolList(job(3, 80, platform::cdlPortrait)));
    EXPECT_TRUE(sp.printerDialogs.empty());

    sp.answerNext(MsgResult::Ok);
    // A cancelled print setup gives no printer. At most the orientation was set.
    sp.choosePrinterNext(std::nullopt);
    EXPECT_FALSE(tools::printToolList(job(3, 80, platform::cdlPortrait)));
    EXPECT_TRUE(printer.calls.empty() || printer.calls.back().starts_with("orientation")) << "nothing printed";
    // The two boxes are the page questions from the cancel case and this one; the empty list asked
    // nothing.
    EXPECT_EQ(sp.boxes.size(), 2u) << "cancel is silent";

    struct Case {
        bool failBegin, failNewPage, failEnd;
    };
    // Each case makes one printer step fail. 81 rows at 80 per page need a second page, so the
    // new-page failure has a page break to fail on.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        printer = {};
        printer.failBegin = c.failBegin;
        printer.failNewPage = c.failNewPage;
        printer.failEnd = c.failEnd;
        sp.answerNext(MsgResult::Ok);
        sp.choosePrinterNext(platform::cdlPortrait);
        // This answer acknowledges the failure message that the failing step brings up.
        sp.answerNext(MsgResult::Ok);
        EXPECT_FALSE(tools::printToolList(job(81, 80, platform::cdlPortrait)));
        EXPECT_EQ(sp.boxes.back().text, "印刷できませんでした。");
        // A failure aborts the document rather than ending it.
        EXPECT_EQ(printer.calls.back(), "abort");
    }
    EXPECT_TRUE(sp.scriptDone());
}

// A print into a file inside a session folder (runs replace and remove the work files there, and the exit
// removes whatever lies under their names) is refused as a save there is, before the document begins; the
// next print, into a file of the user's, prints.
TEST_F(ToolPrintTest, APrintIntoASessionFolderIsRefusedAndTheNextOnePrints)
{
    // A per-process folder name keeps runs that share the temp directory apart.
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("tolv_toolprint_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    // The cleanup also runs when an ASSERT leaves the test early, so the session folders and the
    // temp folder do not outlive the test.
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup()
        {
            core::removeSessionFolders();
            std::filesystem::remove_all(folder);
        }
    } cleanup{work};
    // The session folder is the parent of the "temp" work file under work.
    const std::filesystem::path session = std::filesystem::path(core::workFilePath(work.string(), "temp")).parent_path();
    // The refusal covers both the session folder itself and a folder below it.
    for (const std::filesystem::path& target : {session / "list.pdf", session / "sub" / "list.pdf"}) {
        SCOPED_TRACE(target.string());
        printer = {};
        printer.file = target.string();
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);  // the page question
        sp.choosePrinterNext(platform::cdlPortrait);
        sp.answerNext(MsgResult::Ok);  // the refusal
        EXPECT_FALSE(tools::printToolList(job(3, 80, platform::cdlPortrait)));
        // The two boxes are the page question and the refusal.
        ASSERT_EQ(sp.boxes.size(), 2u);
        const batch::DriverMessage refusal = batch::workFileTargetMessage();
        EXPECT_EQ(sp.boxes[1].text, refusal.text);
        EXPECT_EQ(sp.boxes[1].title, refusal.title);
        EXPECT_EQ(sp.boxes[1].icon, refusal.icon);
        EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "begin"), 0) << "no document begun";
        EXPECT_TRUE(printer.texts.empty());

        // In the same iteration, a file in the work folder but outside the session prints
        // normally.
        printer.file = (work / "list.pdf").string();
        sp.answerNext(MsgResult::Ok);
        sp.choosePrinterNext(platform::cdlPortrait);
        EXPECT_TRUE(tools::printToolList(job(3, 80, platform::cdlPortrait))) << "the next print";
        // The refused print showed two boxes; this print adds only its page question.
        EXPECT_EQ(sp.boxes.size(), 3u) << "the page question only";
        EXPECT_EQ(printer.calls.back(), "end");
    }
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
