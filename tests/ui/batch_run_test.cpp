// The batch button through whole runs: the dialogs and messages, the result in the point list, the save
// and its copy, the work file, and the list rule at the end.
#include "batch_fixture.h"
#include "escaped_errors.h"

#include "batch/batch_driver.h"
#include "batch/point_text.h"
#include "core/shared_messages.h"
#include "support/kml_check.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>

#include <new>
#include <stdexcept>

using namespace ui_test;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// A whole Space run on a five-line input. The checks follow the run's order: the open dialog, the
// confirmation with the line count, the window as the engine sees it, the save dialog, and what
// the window keeps at the end.
TEST_F(BatchTest, SpaceRunShowsTheRowsSavesTheWorkFileAndCleansUp)
{
    frmMain& w = startBatch();
    // Records the user's files in the work folder that have work-file names, so the last check can
    // show that the run changed none of them.
    const testing_support::UsersFilesOfWorkFileNames mine(work);
    const std::string in = input(5);
    // The first scripted file answers the open dialog. Its callback checks that dialog as the
    // batch button opens it: its title, the second filter selected, and no file name filled in.
    sp.chooseNextFile(in, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "座標ﾌｧｲﾙ読込");
        EXPECT_EQ(d.filterIndex, 2);
        EXPECT_TRUE(d.fileName.empty());
    });
    // OK to the confirmation box starts the run. Without a queued answer, the script would not
    // finish.
    sp.answerNext(MsgResult::Ok);
    std::string workBytes;
    // The save dialog's callback reads the work file while the dialog is still open, because the
    // work file is deleted after the save. The saved copy is then compared with these bytes.
    sp.chooseNextFile(outPath(), [&](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "TEXT保存");
        EXPECT_EQ(d.filter, "全てのﾌｧｲﾙ (*.*)|*.*|ｽﾍﾟｰｽ区切り (*.txt)|*.txt");
        EXPECT_EQ(d.filterIndex, 2);
        EXPECT_TRUE(d.overwritePrompt);
        workBytes = rt::readFileBytes(workPath());
    });
    // beforeRow is called inside the engine before each row, so these checks see the window in the
    // middle of the run. The window is locked and busy with the stop button shown, yet a few
    // controls stay usable.
    engine.beforeRow = [&](int64_t) {
        // the window as the engine finds it
        EXPECT_TRUE(locked(w));
        EXPECT_FALSE(w.Command14->isEnabled());
        EXPECT_TRUE(w.Command17->isEnabled());
        EXPECT_TRUE(w.Text6->isEnabled());
        EXPECT_TRUE(w.Command15[0]->isEnabled());
        EXPECT_TRUE(w.cmdBreak2->isVisibleTo(&w));
        EXPECT_EQ(core::batchMode, 1);
        EXPECT_TRUE(sp.busy);
    };
    w.cmdIkkatsu->click();

    // A successful Space run shows only the confirmation box, with no message after it.
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "5行あります。\r\n変換を開始してよろしいですか？");
    EXPECT_EQ(sp.boxes[0].title, "一括変換");
    EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(sp.scriptDone());
    // engine.seen holds the context the run passed in: the chosen input path and the line count
    // the confirmation already reported.
    EXPECT_EQ(engine.seen.inputPath, in);
    EXPECT_EQ(engine.seen.knownLineCount, 5);

    // The list shows the engine's rows from the first data row on. The listing's header line is
    // not among them.
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), engine.row(1));
    EXPECT_EQ(w.List1->item(2)->text().toStdString(), engine.row(3));
    EXPECT_EQ(w.Label10[25]->text(), "全 3 行");
    EXPECT_EQ(rt::readFileBytes(outPath()), workBytes);
    EXPECT_EQ(workBytes.substr(0, 15), "header line 1\r\n");
    // The work file is removed once the copy to the chosen file is done.
    EXPECT_FALSE(exists(workPath()));
    // unlocked, and the settings locked under the rows
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
    EXPECT_FALSE(w.cmdBreak2->isVisibleTo(&w));
    // The list rule with rows in the list: the settings frame and Command14 stay disabled while
    // Frame9 is enabled.
    EXPECT_FALSE(w.Frame7->isEnabled());
    EXPECT_TRUE(w.Frame9->isEnabled());
    EXPECT_FALSE(w.Command14->isEnabled());
    EXPECT_FALSE(sp.busy);
    // The progress bar goes back to zero at the end of the run.
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    // An empty vector means that none of the user's files with work-file names was touched.
    EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
}

// Runs the comma (option 1) and tab (option 2) formats. The list shows each delimiter as a space,
// while the saved file keeps it.
TEST_F(BatchTest, TextFormatsShowBlanksAndSaveTheirDelimiters)
{
    struct Case {
        int option;
        char delimiter;
        const char* filter;
    } cases[] = {
        {1, ',', "全てのﾌｧｲﾙ (*.*)|*.*|ｶﾝﾏ区切り (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt"},
        {2, '\t', "全てのﾌｧｲﾙ (*.*)|*.*|ﾀﾌﾞ区切り (*.txt)|*.txt"},
    };
    frmMain& w = startBatch();
    for (const Case& c : cases) {
        // Each case starts from ToOption and then picks its format button, so the previous case's
        // list and format do not carry over.
        w.ToOption();
        w.Option1[static_cast<size_t>(c.option)]->click();
        // The fake engine writes its rows with this case's delimiter.
        engine.delimiter = c.delimiter;
        scriptStart(input(4));
        // The save dialog's filter depends on the format; comma also offers a text filter.
        sp.chooseNextFile(outPath(), [&](const platform::CommonDialog& d) { EXPECT_EQ(d.filter, c.filter); });
        w.cmdIkkatsu->click();
        ASSERT_EQ(w.List1->count(), 3) << c.option;
        std::string shown = engine.row(2);
        // The expected display replaces each delimiter with a space. For example, a row "a,b" is
        // shown as "a b".
        std::replace(shown.begin(), shown.end(), c.delimiter, ' ');
        EXPECT_EQ(w.List1->item(1)->text().toStdString(), shown);
        const std::string saved = rt::readFileBytes(outPath());
        // The row followed by CR LF must appear in the saved file with its original delimiter.
        EXPECT_NE(saved.find(engine.row(2) + "\r\n"), std::string::npos) << "the file keeps its delimiters";
    }
}

// Three engine rows with different header lengths (18, 17 and 14 lines). In each case the first
// listed item is engine.row(1), so the display skips exactly the header lines of the engine that
// ran.
TEST_F(BatchTest, TheDisplaySkipsTheHeaderOfTheEngineThatRan)
{
    struct Case {
        int kind;
        // A pointer to a member radio button, so one loop can click either route button.
        QRadioButton* frmMain::* route;
        int headerLines;
    } cases[] = {
        {0, &frmMain::optXy, 18},
        {0, &frmMain::optXy2, 17},
        {2, &frmMain::optXy, 14},
    };
    frmMain& w = startBatch();
    w.opt3->click();  // the datum change by the 3-parameter shift needs no parameter file
    for (const Case& c : cases) {
        w.ToOption();
        w.optWork[static_cast<size_t>(c.kind)]->click();
        (w.*c.route)->click();
        // The fake engine writes this many header lines before its rows.
        engine.headerLines = c.headerLines;
        scriptStart(input(3));
        // Cancel in the save dialog: the run still fills the list, keeps the work file and shows
        // no further box.
        sp.chooseNextFile(std::nullopt);  // the list keeps the result after Cancel
        w.cmdIkkatsu->click();
        ASSERT_EQ(w.List1->count(), 3) << c.headerLines;
        EXPECT_EQ(w.List1->item(0)->text().toStdString(), engine.row(1));
        EXPECT_EQ(sp.boxes.size(), 1u) << "Cancel in the save dialog says nothing";
        EXPECT_TRUE(exists(workPath())) << "the work file stays after Cancel";
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        // Clears the recorded boxes so the next case counts its own.
        sp.boxes.clear();
    }
}

// The run's own work file is read back as the CP932 it wrote, whatever its names would pass for: names
// whose CP932 bytes are valid UTF-8 too come back as typed.
TEST_F(BatchTest, TheListShowsTheNamesAsTheRunWroteThem)
{
    frmMain& w = startBatch();
    // Each prefix is run separately. Every listed row must equal the engine's row exactly, after
    // the write in CP932 and the read back.
    for (const char* prefix : {"ﾃｽﾄ基準", "ﾎｰﾙ基準", "莉子", "基準点"}) {
        engine.namePrefix = prefix;
        scriptStart(input(3));
        sp.chooseNextFile(std::nullopt);
        w.cmdIkkatsu->click();
        ASSERT_EQ(w.List1->count(), 3) << prefix;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.List1->item(i)->text().toStdString(), engine.row(i + 1)) << prefix;
        sp.boxes.clear();
    }
}

TEST_F(BatchTest, TheListTakes32000RowsAndSaysSoOnlyWhenMoreFollow)
{
    frmMain& w = startBatch();
    // One run at exactly 32000 rows and one just past it.
    for (int64_t rows : {int64_t{32000}, int64_t{32001}}) {
        w.ToOption();
        sp.boxes.clear();
        engine.rows = rows;
        scriptStart(input(2));
        // The limit box appears only for 32001 rows, so its OK answer is queued only then. An
        // extra answer would leave the script unfinished.
        if (rows > 32000) sp.answerNext(MsgResult::Ok);
        sp.chooseNextFile(outPath());
        w.cmdIkkatsu->click();
        // The list stops at 32000 in both cases, and the count label says the same.
        EXPECT_EQ(w.List1->count(), 32000);
        EXPECT_EQ(w.Label10[25]->text(), "全 32000 行");
        ASSERT_EQ(sp.boxes.size(), rows > 32000 ? 2u : 1u);
        if (rows > 32000) {
            EXPECT_EQ(sp.boxes[1].text, "32,000行に達しました。\r\nこれ以降の表示はできません。");
            EXPECT_EQ(sp.boxes[1].title, "表示上の制限");
            EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Information);
            EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
            // The limit applies only to the display: the saved file still holds row 32001.
            EXPECT_NE(rt::readFileBytes(outPath()).find(engine.row(32001)), std::string::npos);
        }
        EXPECT_TRUE(sp.scriptDone());
    }
}

// A SIMA run leaves the list as it was and reports the points the engine left out.
TEST_F(BatchTest, SimaRunLeavesTheListAndTellsOfPointsLeftOut)
{
    frmMain& w = startBatch();
    // A row from before the run. It must still be the only row afterwards.
    w.List1->addItem("earlier row");
    w.Option1[3]->click();
    // The fake engine reports two points left out, which gives the message with the count 2.
    engine.pointsLeftOut = 2;
    scriptStart(input(3));
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(outPath("out.sim"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "SIMA保存");
        EXPECT_EQ(d.filter, "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt");
    });
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, "2点は変換できなかったため、出力に含めていません。");
    EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
    EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Information);
    EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text(), "earlier row");
    EXPECT_TRUE(exists(outPath("out.sim")));
}

// Each case breaks one precondition. The click must then show just that message with OK, open no
// dialog and never reach the engine.
TEST_F(BatchTest, ChecksBeforeTheOpenDialogEndTheRunWithTheirMessage)
{
    frmMain& w = startBatch();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string text;
    } cases[] = {
        {"work folder gone", [&] { core::workFolder = work + "/gone"; }, core::workFolderMissingMessage(work + "/gone")},
        {"format conversion without its driver",
         [&] {
             // With no format-conversion driver and that work kind selected, the run is refused as
             // not available.
             batch::engineDispatch().formatConv = nullptr;
             w.optWork[5]->click();
         }, "この種類の一括変換は、この版ではまだ使えません。"},
        {"engine not connected", [&] { batch::disconnectAllEngines(); }, "この種類の一括変換は、この版ではまだ使えません。"},
        {"datum change without grid", [&] { w.optWork[0]->click(); w.optR3->click(); }, core::datumParMissingMessage()},
        {"prefix CP932 cannot hold", [&] { w.Text4[0]->setText(QString::fromUtf8("点\xF0\x9F\x98\x80")); },
         "点名の接頭語・接尾語に使えない文字があります。"},
        {"equal columns", [&] { w.Text7[1]->setText("3"); }, batch::columnCheckMessage},
    };
    for (const Case& c : cases) {
        sp.boxes.clear();
        c.setUp();
        // Answers the single message box of the case.
        sp.answerNext(MsgResult::Ok);
        w.cmdIkkatsu->click();
        ASSERT_EQ(sp.boxes.size(), 1u) << c.what;
        EXPECT_EQ(sp.boxes[0].text, c.text) << c.what;
        EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4") << c.what;
        EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::Ok) << c.what;
        EXPECT_TRUE(sp.dialogs.empty()) << c.what;
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled()) << c.what;
        // back to a runnable state
        core::workFolder = work;
        // Every dispatch row gets the fake engine back, which undoes the disconnect case.
        for (batch::EngineRow& row : batch::engineDispatch().rows) row.engine = runFakeEngine;
        w.Text4[0]->clear();
        // Sets the column field back from the value 3 that the equal-columns case gave it.
        w.Text7[1]->setText("1");
        // Work kind 2 is the one the other tests run with.
        w.optWork[2]->click();
    }
    // Across all cases the engine was never called.
    EXPECT_EQ(engine.calls, 0);
}

TEST_F(BatchTest, SimaLimitAndTheSilentEnds)
{
    frmMain& w = startBatch();
    // Option 3 is SIMA, the format whose point limit is checked here.
    w.Option1[3]->click();
    // above 99,999 lines: the limit message with the count in plain digits
    sp.chooseNextFile(input(100000));
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    // The line count is printed in plain digits ("100000"), while the limit is written with a
    // comma.
    EXPECT_EQ(sp.boxes[0].text, "100000行あります。\r\nSIMAの場合、「99,999点」を超えるデータは作成できません。\r\n"
                                "保存形式を変更してください。");
    EXPECT_EQ(sp.boxes[0].title, "制限");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::Ok);
    // 99,999 lines go on to the confirmation; Cancel there locks and writes nothing
    sp.boxes.clear();
    // 99999 lines is within the limit, so the run reaches the confirmation.
    sp.chooseNextFile(input(99999));
    sp.answerNext(MsgResult::Cancel);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "99999行あります。\r\n変換を開始してよろしいですか？");
    // Cancel at the confirmation means no work file is created.
    EXPECT_FALSE(exists(workPath()));
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
    // a SIMA file on a latitude/longitude route ends without a word, whatever the case of its name
    sp.boxes.clear();
    // Switches to a latitude/longitude route; the input dialog's title and filter change with it.
    w.Option1[0]->click();
    w.optWork[0]->click();
    w.opt3->click();
    w.optBl->click();
    // An uppercase .SIM name still counts as a SIMA file on this route. The run ends with no box
    // at all.
    sp.chooseNextFile(input(3, "in.SIM"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "緯度・経度ﾌｧｲﾙ読込");
        EXPECT_EQ(d.filter, "全てのﾌｧｲﾙ (*.*)|*.*|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt");
    });
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.boxes.empty());
    // Cancel in the open dialog: nothing said, the list rule applied
    w.List1->addItem("row");
    sp.chooseNextFile(std::nullopt);
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_FALSE(w.Frame7->isEnabled());
    // None of the four clicks reached the engine.
    EXPECT_EQ(engine.calls, 0);
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(BatchTest, ASaveTargetThatIsAWorkFileIsRefusedAndAskedAgain)
{
    frmMain& w = startBatch();
    scriptStart(input(3));
    // Two names inside the work area, with and without "./" and a suffix, are chosen one after the
    // other. Each is refused with the same box and the dialog is opened again.
    sp.chooseNextFile(workPath("temp"));
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(workPath("./temp.txt"));
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    // The boxes are the confirmation plus one refusal for each rejected name.
    ASSERT_EQ(sp.boxes.size(), 3u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(sp.boxes[i].text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
        EXPECT_EQ(sp.boxes[i].title, "Tolv TOOL 4");
        EXPECT_EQ(sp.boxes[i].icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(sp.scriptDone());
    // The third choice is accepted and receives the rows.
    EXPECT_NE(rt::readFileBytes(outPath()).find(engine.row(3)), std::string::npos);
    EXPECT_FALSE(exists(workPath()));
}

TEST_F(BatchTest, TheRunsOwnWorkFileIsRefusedAsInput)
{
    frmMain& w = startBatch();
    const std::string kept = "kept from the last run\r\n";
    // Bytes left in the work file before the run, so the test can show that refusing it as input
    // does not overwrite it.
    rt::TextFileWriter(workPath(), rt::TextFileWriter::Mode::Output).writeRaw(kept);
    // The work file's path, written with "./", is chosen as the input.
    sp.chooseNextFile(workPath("./temp"));
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙは読み込めません。\r\n別のﾌｧｲﾙを指定してください。");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(sp.scriptDone());
    // The refused input keeps its bytes.
    EXPECT_EQ(rt::readFileBytes(workPath()), kept);
    EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
}

TEST_F(BatchTest, ErrorsAreReportedByWhereTheyArose)
{
    frmMain& w = startBatch();
    // The input path appears in the message for error 76 when the work folder is still there.
    const std::string in = input(3);
    struct Case {
        int number;
        bool removeWorkFolder;
        std::string text;
    } cases[] = {
        {61, false, core::workFolderFullMessage(work)},
        {76, true, core::workFolderMissingMessage(work)},
        {76, false, rt::errorDescription(76) + "\r\n「" + in + "」"},
        {6, false, rt::errorDescription(6)},
    };
    for (const Case& c : cases) {
        // Recreates the work folder, because the missing-folder case removes it.
        std::filesystem::create_directories(work);
        sp.boxes.clear();
        w.List1->clear();
        engine.beforeRow = [&](int64_t row) {
            // The first row passes and the error is raised at row 2, in the middle of the run.
            if (row < 2) return;
            if (c.removeWorkFolder) std::filesystem::remove_all(work);
            rt::raiseError(c.number);
        };
        scriptStart(in);
        sp.answerNext(MsgResult::Ok);
        w.cmdIkkatsu->click();
        ASSERT_EQ(sp.boxes.size(), 2u) << c.number;
        EXPECT_EQ(sp.boxes[1].text, c.text) << c.number;
        EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
        EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled()) << c.number;
        // The list is empty after an error, so the list rule frees Command14.
        EXPECT_TRUE(w.Command14->isEnabled()) << "the list rule, empty list";
        EXPECT_EQ(w.List1->count(), 0);
        // The work file survives the error unless its folder was removed.
        EXPECT_EQ(exists(workPath()), !c.removeWorkFolder) << "the work file stays after an error";
    }
}

// The chosen file's folder gone during the save dialog: the message names the chosen file, also when the
// session's folder went with it, since the copy failed at the chosen file first.
TEST_F(BatchTest, ASaveFolderThatVanishesDuringTheDialogIsNamed)
{
    frmMain& w = startBatch();
    const std::string dir = folder.path().toStdString() + "/target";
    // The second pass also removes the session folder inside the work folder, which holds the work
    // file.
    for (const bool sessionFolderToo : {false, true}) {
        SCOPED_TRACE(sessionFolderToo ? "the session folder gone too" : "the chosen file's folder alone");
        std::filesystem::create_directories(dir);
        std::filesystem::create_directories(work);
        w.List1->clear();
        sp.boxes.clear();
        scriptStart(input(3));
        sp.chooseNextFile(dir + "/out.txt", [&](const platform::CommonDialog&) {
            // Runs while the save dialog is open, after the rows were already listed.
            std::filesystem::remove_all(dir);
            if (sessionFolderToo) std::filesystem::remove_all(*core::sessionFolderOf(work));
        });
        sp.answerNext(MsgResult::Ok);
        w.cmdIkkatsu->click();
        ASSERT_EQ(sp.boxes.size(), 2u);
        // Both passes name the chosen file with error 76.
        EXPECT_EQ(sp.boxes[1].text, "「" + dir + "/out.txt」に保存できませんでした。\r\n" + rt::errorDescription(76));
        EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
        // The work file is still there only when its session folder was kept.
        EXPECT_EQ(exists(workPath()), !sessionFolderToo);
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        // The rows read in before the save dialog stay listed, so the settings frame is disabled.
        EXPECT_EQ(w.List1->count(), 3);
        EXPECT_FALSE(w.Frame7->isEnabled());
    }
}

// The work file lives in the session's own folder inside the work folder. When that folder or the file
// goes while the run holds it, the message names what has gone, not the work folder, which is there, nor
// the chosen file, which the copy never reached and which stays as it was; only a work folder that has
// gone itself is reported as missing.
TEST_F(BatchTest, AWorkFileThatHasGoneIsNamedAndTheChosenFileStaysWhole)
{
    frmMain& w = startBatch();
    const std::string precious = outPath("precious.txt");
    const std::string preciousBytes = "the user's precious file\r\n";
    enum When { InTheSaveDialog, DuringTheRun };
    enum What { SessionFolder, WorkFileOnly, WorkFolder };
    const struct {
        const char* what;
        When when;
        What removed;
        core::SaveFormat format;
        int error;  // of the message naming the work file; 0: the work folder's own message
    } cases[] = {
        {"session folder, save dialog", InTheSaveDialog, SessionFolder, core::SaveFormat::Space, 76},
        {"work file, save dialog", InTheSaveDialog, WorkFileOnly, core::SaveFormat::Space, 53},
        {"work folder, save dialog", InTheSaveDialog, WorkFolder, core::SaveFormat::Space, 0},
        {"session folder, Space run", DuringTheRun, SessionFolder, core::SaveFormat::Space, 76},
        {"session folder, SIMA run", DuringTheRun, SessionFolder, core::SaveFormat::Sima, 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(work);
        testing_support::writeBytes(precious, preciousBytes);
        w.List1->clear();
        w.Option1[static_cast<int>(c.format)]->click();
        sp.boxes.clear();
        std::string workFile;
        const auto remove = [&] {
            // The work file's path is computed at removal time from the session folder, with
            // "(none)" when there is no session folder.
            workFile = rt::joinPath(core::sessionFolderOf(work).value_or("(none)"), "temp");
            // The session folder is the work file's parent directory.
            if (c.removed == SessionFolder) std::filesystem::remove_all(std::filesystem::path(workFile).parent_path());
            if (c.removed == WorkFileOnly) std::filesystem::remove(workFile);
            if (c.removed == WorkFolder) std::filesystem::remove_all(work);
        };
        scriptStart(input(3));
        engine.beforeRow = [&](int64_t row) {
            // During the run the removal happens just before row 2.
            if (c.when == DuringTheRun && row == 2) remove();
        };
        // a text result is read back into the list before the save dialog: that fails first
        if (c.when == InTheSaveDialog || c.format == core::SaveFormat::Sima)
            sp.chooseNextFile(precious, [&](const platform::CommonDialog&) {
                if (c.when == InTheSaveDialog) remove();
            });
        sp.answerNext(MsgResult::Ok);
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        ASSERT_EQ(sp.boxes.size(), 2u);
        // An error of 0 expects the work folder's own message. Any other value expects that
        // error's description followed by the work file path in brackets.
        const std::string expected = c.error == 0 ? core::workFolderMissingMessage(work)
                                                  : rt::errorDescription(c.error) + "\r\n「" + workFile + "」";
        EXPECT_EQ(sp.boxes[1].text, expected);
        EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
        // The chosen file is never reached, so its bytes stay as written before the case.
        EXPECT_EQ(testing_support::readBytes(precious), preciousBytes);
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        EXPECT_FALSE(locked(w));
    }
    // the next run makes its folder anew and saves
    std::filesystem::create_directories(work);
    // Back to Space with no failure hook, to show the folders are made again.
    w.Option1[0]->click();
    sp.boxes.clear();
    engine.beforeRow = nullptr;
    scriptStart(input(3));
    sp.chooseNextFile(precious);
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_NE(rt::readFileBytes(precious).find(engine.row(3)), std::string::npos);
}

// A work folder where the session's folder cannot be made: the message names the work folder, not a
// "temp" in it, which the program never writes.
TEST_F(BatchTest, AWorkFolderThatCannotBeWrittenIsNamedItself)
{
    frmMain& w = startBatch();
    testing_support::writeBytes(work + "/temp", "the user's own temp\r\n");
    // Read and execute only, so nothing can be created inside the work folder.
    std::filesystem::permissions(work, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    scriptStart(input(3));
    sp.answerNext(MsgResult::Ok);
    {
        testing_support::WithoutPermissionOverride asAnyUser;
        w.cmdIkkatsu->click();
    }
    // Restores write permission before the checks.
    std::filesystem::permissions(work, std::filesystem::perms::owner_all);
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 2u);
    // Error 70 with the work folder's own path.
    EXPECT_EQ(sp.boxes[1].text, rt::errorDescription(70) + "\r\n「" + work + "」");
    EXPECT_EQ(sp.boxes[1].title, "Tolv TOOL 4");
    EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Exclamation);
    // The failure comes before the engine is called.
    EXPECT_EQ(engine.calls, 0);
    EXPECT_FALSE(locked(w));
    // The user's own "temp" in the work folder is left untouched.
    EXPECT_EQ(testing_support::readBytes(work + "/temp"), "the user's own temp\r\n");
}

// What a run leaves of the window: its lock, the pointer, the stop button, the notice panel, the about
// button, the progress, the run's flags.
std::string stateAfterRun(const frmMain& w, const testing_support::ScriptedPlatform& sp)
{
    std::string state;
    // Each item is added as "name on; " or "name off; ", so a single comparison shows every
    // difference at once.
    const auto put = [&](const char* what, bool on) { state += std::string(what) + (on ? " on; " : " off; "); };
    put("batch button", w.cmdIkkatsu->isEnabled());
    put("settings", w.Frame7->isEnabled());
    // Counts as on only when both the coordinate field and Command1 are enabled.
    put("typed point", w.txtX->isEnabled() && w.Command1->isEnabled());
    put("list", w.List1->isEnabled());
    put("hourglass", sp.busy);
    put("stop button", w.cmdBreak2->isVisibleTo(&w));
    put("notice panel", w.Frame19->isVisibleTo(&w));
    put("about button", w.Command14->isEnabled());
    put("progress", w.ProgressBar1->value() != 0);
    put("run active", w.runActive());
    // The batchMode value is appended last, after all the flags.
    return state + "batchMode " + std::to_string(core::batchMode);
}

// An error that no handler of the run catches (the memory running out in the engine, say) ends at the
// event loop's last resort, which shows it. The run still leaves the window as a run that failed with a
// handled error leaves it: unlocked, the pointer normal, the stop button and the notice panel gone, the
// list rule applied; and the next run works.
TEST_F(BatchTest, AnErrorThatEscapesTheRunLeavesTheWindowAsAHandledErrorDoes)
{
    frmMain& w = startBatch();
    const std::string in = input(3);
    struct Case {
        const char* what;
        std::function<void()> fail;
    };
    // The first case is a run-time error the run handles. Its end state becomes the reference for
    // the two exceptions that escape.
    const Case cases[] = {
        {"a run-time error, which the run handles", [] { rt::raiseError(rt::errOverflow); }},
        {"the memory runs out", [] { throw std::bad_alloc(); }},
        {"another exception", [] { throw std::length_error("長すぎます"); }},
    };
    // Empty until the first case fills it with its state.
    std::string handled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        engine.beforeRow = [&](int64_t row) {
            if (row == 2) c.fail();
        };
        scriptStart(in);
        // Answers the box that shows the error, whether the run or the event loop raised it.
        sp.answerNext(MsgResult::Ok);  // the error
        // Goes through the event loop so that an exception leaving the run reaches the loop's last
        // resort.
        clickThroughTheEventLoop(w.cmdIkkatsu);
        ASSERT_EQ(sp.boxes.size(), 2u);
        EXPECT_TRUE(sp.scriptDone());
        const std::string state = stateAfterRun(w, sp);
        if (handled.empty()) {
            handled = state;
            // The exact state of a handled failure: everything unlocked, flags off, batchMode
            // still 1.
            EXPECT_EQ(handled, "batch button on; settings on; typed point on; list on; hourglass off; stop button off; "
                               "notice panel off; about button on; progress off; run active off; batchMode 1");
        }
        // The escaped exceptions must leave exactly the state the handled error left.
        EXPECT_EQ(state, handled);

        engine.beforeRow = nullptr;
        scriptStart(in);
        sp.chooseNextFile(outPath());
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(w.List1->count(), 3) << "the next run works";
        EXPECT_EQ(rt::readFileBytes(outPath()).substr(0, 15), "header line 1\r\n");
        // Deletes the saved file so the next case checks a file of its own.
        std::filesystem::remove(outPath());
        w.ToOption();
    }
}

}  // namespace
