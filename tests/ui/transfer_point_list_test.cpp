// "転送(&L)": the list written to "temp.txt" in the work folder and opened by the desktop; the hand-over's
// own header lines; its messages, each after the pointer is back.
#include "point_list_output_fixture.h"
#include "support/session_work_file.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "support/file_size_limit.h"

namespace ui_test {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// Adds a work folder made under the test's own folder, which becomes the program's work folder
// once start-up is done.
class TransferPointListTest : public PointListOutputTest {
protected:
    // Starts with count rows through startWithRows, then makes "work" and points core::workFolder
    // at it; the assignment comes after start-up so that it wins over the folder start-up chose.
    frmMain& startInWork(int kind, QRadioButton* frmMain::*route, int count)
    {
        frmMain& w = startWithRows(kind, route, count);
        work = path("work");
        std::filesystem::create_directories(work);
        core::workFolder = work;
        return w;
    }
    // The hand-over file lies in the session's folder inside the work folder, so its path comes
    // from sessionWorkFile and not from joining work and the name.
    std::string tempTxt() const { return testing_support::sessionWorkFile(work, "temp.txt"); }

    // Checks the one box shown: its text, OK only, no icon, the program's title, the pointer back.
    void expectOneBox(const std::string& text)
    {
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, text);
        EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
        EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
        EXPECT_FALSE(sp.boxes[0].busyWhenShown) << "the default pointer comes back before the message";
        EXPECT_FALSE(sp.busy);
        // Each failure reported here comes before the desktop is asked, so nothing may have been
        // opened.
        EXPECT_TRUE(sp.openedFiles.empty());
    }

    // Set by startInWork; tests that later point core::workFolder elsewhere still build their
    // expected paths from it.
    std::string work;
};

TEST_F(TransferPointListTest, EmptyListDoesNothing)
{
    // With no rows the click does nothing at all: no file, no message, nothing opened.
    frmMain& w = startInWork(0, &frmMain::optXy, 0);
    w.Command17->click();
    EXPECT_FALSE(rt::fileExists(tempTxt()));
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(sp.openedFiles.empty());
}

TEST_F(TransferPointListTest, WritesTheHandOverHeaderAndOpensTheFileOncePerClick)
{
    frmMain& w = startInWork(2, &frmMain::optBl, 4);
    // Snapshots the user's files that carry work-file names, so that changed() at the end can show
    // the hand-over touched none of them.
    const testing_support::UsersFilesOfWorkFileNames mine(work);
    bool busyAtOpen = false;
    std::string bytesAtOpen;
    // Runs when the desktop is asked to open the file; reading the bytes there shows what was on
    // disk at that moment, so a file still being written would differ from the expected one.
    sp.onOpenFile = [&](const std::string& opened) {
        busyAtOpen = sp.busy;
        bytesAtOpen = rt::readFileBytes(opened);
    };
    w.Command17->click();
    ASSERT_EQ(sp.openedFiles, std::vector<std::string>{tempTxt()});
    EXPECT_TRUE(busyAtOpen) << "the hourglass while the file is written and handed over";
    EXPECT_FALSE(sp.busy);
    EXPECT_EQ(bytesAtOpen, expectedFile(w, output::ReportForm::HandOver)) << "closed and complete when opened";

    // the FullSingle header, latitude first: banners of 55 pairs, its own titles, a rule of 110
    std::vector<std::string> lines;
    std::string line;
    // The bytes are CP932 with CRLF: after converting to UTF-8 each line is cut at LF and its last
    // character, the CR, dropped; a last line without LF is never pushed.
    for (char c : rt::cp932ToUtf8(bytesAtOpen)) {
        if (c == '\n') lines.push_back(line.substr(0, line.size() - 1)), line.clear();
        else line += c;
    }
    // 13 header lines then the 4 rows, so lines[13] is the first row.
    ASSERT_EQ(lines.size(), 13u + 4u);
    std::string banner;
    // 55 pairs of "_/" make 110 characters, the same width as the rule of dashes.
    for (int i = 0; i < 55; ++i) banner += "_/";
    EXPECT_EQ(lines[0], banner);
    EXPECT_EQ(lines[9], banner);
    EXPECT_EQ(lines[11], "      点名             緯度             経度           Ｘ座標            Ｙ座標       真北方向角   縮尺係数");
    EXPECT_EQ(lines[12], std::string(110, '-'));
    // The fixture's rows end in a delimiter; the hand-over writes them without it.
    EXPECT_EQ(lines[13], rows[0].substr(0, rows[0].size() - 1)) << "the rows are the save's: no final delimiter";

    // a second hand-over rewrites the file and asks again
    w.Command17->click();
    EXPECT_EQ(sp.openedFiles.size(), 2u);
    // The second click writes the same path again, with the same bytes as the first.
    EXPECT_EQ(rt::readFileBytes(tempTxt()), bytesAtOpen);
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
}

TEST_F(TransferPointListTest, SimaAndApaTempTxtEqualsTheSavedFile)
{
    frmMain& w = startInWork(0, &frmMain::optXy, 6);
    // For each output option the list is saved through Command4 to the file chooseNextFile names,
    // then handed over; temp.txt must match that save byte for byte.
    for (int option : {3, 4}) {
        SCOPED_TRACE(option);
        w.Option1[static_cast<size_t>(option)]->setChecked(true);
        w.Option1[5]->setChecked(true);  // the input side
        const std::string saved = path("saved" + std::to_string(option));
        sp.chooseNextFile(saved);
        w.Command4->click();
        w.Command17->click();
        EXPECT_EQ(rt::readFileBytes(tempTxt()), rt::readFileBytes(saved));
    }
    EXPECT_EQ(sp.openedFiles.size(), 2u);
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(TransferPointListTest, MissingWorkFolderChangesNoPointer)
{
    frmMain& w = startInWork(0, &frmMain::optXy2, 2);
    // A subfolder that was never made; the message names it, and no file appears there.
    core::workFolder = work + "/removed";
    // Queues the OK for the single box each failure shows.
    sp.answerNext(platform::MsgResult::Ok);
    w.Command17->click();
    expectOneBox(core::workFolderMissingMessage(work + "/removed"));
    EXPECT_FALSE(rt::fileExists(work + "/removed/temp.txt"));
}

TEST_F(TransferPointListTest, WorkFolderThatNamesAFileGivesTheMissingFolderMessage)
{
    frmMain& w = startInWork(0, &frmMain::optXy2, 2);
    const std::string file = work + "/plain";
    // A plain file where the folder should be gets the same message as a missing folder.
    writeLines(file, {"x"});
    core::workFolder = file;
    sp.answerNext(platform::MsgResult::Ok);
    w.Command17->click();
    expectOneBox(core::workFolderMissingMessage(file));
}

TEST_F(TransferPointListTest, FullDiskGivesTheFullFolderMessageAndTheNextHandOverSucceeds)
{
    frmMain& w = startInWork(0, &frmMain::optXy, 300);
    sp.answerNext(platform::MsgResult::Ok);
    {
        // The block scopes the limit so that only the first click writes under it; 300 rows are
        // enough to pass 4096 bytes, and the second click writes freely.
        testing_support::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        w.Command17->click();
    }
    // The full-folder message names the work folder, not the file.
    expectOneBox(core::workFolderFullMessage(work));
    w.Command17->click();
    EXPECT_EQ(sp.openedFiles.size(), 1u);
    EXPECT_EQ(rt::readFileBytes(tempTxt()), expectedFile(w, output::ReportForm::HandOver));
}

TEST_F(TransferPointListTest, OtherFailureGivesItsDescriptionAndNumber)
{
    frmMain& w = startInWork(0, &frmMain::optXy, 2);
    // A folder at temp.txt's path makes the write fail; the message is the runtime's description
    // of error 75 followed by ",Err.Number 75".
    std::filesystem::create_directories(tempTxt());  // the work file's name is taken by a folder
    sp.answerNext(platform::MsgResult::Ok);
    w.Command17->click();
    expectOneBox(rt::errorDescription(75) + ",Err.Number 75");
}

TEST_F(TransferPointListTest, DesktopThatCannotOpenTheFileIsReported)
{
    frmMain& w = startInWork(0, &frmMain::optXy, 2);
    // The file is written and the open is tried once, but fails; the message then quotes the full
    // path in 「」.
    sp.openSucceeds = false;
    sp.answerNext(platform::MsgResult::Ok);
    w.Command17->click();
    ASSERT_EQ(sp.openedFiles.size(), 1u);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "「" + tempTxt() + "」を開けませんでした。");
    EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_FALSE(sp.boxes[0].busyWhenShown);
    EXPECT_TRUE(rt::fileExists(tempTxt())) << "the file stays for the next hand-over";
}

}  // namespace
}  // namespace ui_test
