// The format conversion from the batch button: its dialogs and messages, the saved file, the work file,
// the point list left alone, the stop, and the errors it reports.
#include "batch_fixture.h"

#include "batch/batch_driver.h"
#include "batch/point_text.h"
#include "core/shared_messages.h"
#include "runtime/sjis.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

#include <fstream>

using namespace ui_test;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// The one text every open or copy failure below is expected to show: an input that is a folder, a
// file that does not exist, and a copy into a folder that is gone all end on this box.
const char* const openFailed = "ファイルが開けません。";

// Each test starts a format conversion from the batch button and then checks what the scripted
// platform recorded: its boxes, its dialogs and the script's end.
class FormatConvTest : public BatchTest {
protected:
    // Chooses the work at index 5, opens the options page and clicks the save format's button;
    // saveFormat indexes Option1 as it stands, so it must be a valid index (3 by default, 0 for
    // the SIMA/APA test).
    frmMain& startFormatConv(int saveFormat = 3)
    {
        frmMain& w = startBatch();
        w.optWork[5]->click();
        w.ToOption();
        w.Option1[static_cast<size_t>(saveFormat)]->click();
        return w;
    }
    // Writes the bytes in binary mode so the "\r\n" line ends reach the run unchanged; the stream
    // is a temporary, closed before the path is returned.
    std::string rawFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Right-aligns t in a field of 16 as the saved coordinates stand: "1.00000000" has 10
    // characters, so 6 spaces go before it. t must be at most 16 characters long.
    static std::string r16(const std::string& t) { return std::string(16 - t.size(), ' ') + t; }
};

TEST_F(FormatConvTest, AWholeRunSavesTheFileAndLeavesTheListAlone)
{
    frmMain& w = startFormatConv();
    w.List1->addItem("earlier row");
    const std::string in = rawFile("in.txt", "1 2 P1\r\n3.5 -4 P2\r\n");
    // The script answers in order: the open dialog, then the confirmation box, then the save
    // dialog; each callback's checks run while its dialog is up.
    sp.chooseNextFile(in, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "ﾌｫｰﾏｯﾄ変換");
        EXPECT_EQ(d.filter, "全てのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ "
                            "(*.apa)|*.apa|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out");
        EXPECT_EQ(d.filterIndex, 2);
        EXPECT_TRUE(d.fileName.empty());
    });
    sp.answerNext(MsgResult::Ok);
    // Checked from inside the save dialog: at that point the window is locked and batchMode is 1.
    sp.chooseNextFile(outPath("out.sim"), [&](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "SIMA保存");
        EXPECT_TRUE(locked(w));
        EXPECT_EQ(core::batchMode, 1);
    });
    w.cmdIkkatsu->click();

    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].title, "一括変換");
    EXPECT_EQ(engine.calls, 0) << "no engine of the dispatch table runs";
    // One A01 record per input line, numbered from 1, coordinates to eight decimals right-aligned
    // to 16, between the header and A99 records; the expected text is converted to CP932 before
    // the bytes are compared.
    EXPECT_EQ(rt::readFileBytes(outPath("out.sim")),
              rt::utf8ToCp932("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,\r\nZ00,/座標データ/,\r\nA00,\r\n"
                              "A01,1,P1," + r16("1.00000000") + "," + r16("2.00000000") + ",,\r\n"
                              "A01,2,P2," + r16("3.50000000") + "," + r16("-4.00000000") + ",,\r\nA99,\r\n"));
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text(), "earlier row");
    EXPECT_FALSE(exists(workPath()));
    EXPECT_FALSE(locked(w));
    // Command14 stays disabled while the list has a row; the rerun below with the list cleared
    // shows it enabled again.
    EXPECT_FALSE(w.Command14->isEnabled()) << "rows in the list keep the settings locked";
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_FALSE(sp.busy);

    // with an empty list the about button comes back
    w.List1->clear();
    sp.chooseNextFile(in);
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(outPath("out.sim"));
    w.cmdIkkatsu->click();
    EXPECT_TRUE(w.Command14->isEnabled());
}

TEST_F(FormatConvTest, SimaAndApaNamesAreAcceptedAndNoParameterFileIsNeeded)
{
    frmMain& w = startFormatConv(0);
    const std::string in = rawFile("in.APA", "G,R1,1,2,,x,\r\n");
    scriptStart(in);
    sp.chooseNextFile(outPath());
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    // The APA point comes out as one text line: both values right-aligned to 16, a space between
    // them, then the name R1.
    EXPECT_EQ(rt::readFileBytes(outPath()), r16("1.00000000") + " " + r16("2.00000000") + " R1\r\n");
}

TEST_F(FormatConvTest, AStopEndsSilentlyAndTheNextRunReportsABadName)
{
    frmMain& w = startFormatConv();
    w.List1->addItem("row");
    std::string text;
    // Fifty rows keep the run going past the fifth pump, where the stop button is clicked.
    for (int i = 1; i <= 50; ++i) text += std::to_string(i) + " 1 P\r\n";
    scriptStart(rawFile("in.txt", text));
    int pumps = 0;
    // onPump runs each time the run lets events through, so counting calls places the stop
    // mid-run; it is cleared afterwards so that later runs are not stopped.
    sp.onPump = [&] {
        if (++pumps == 5) w.cmdBreak2->click();
    };
    w.cmdIkkatsu->click();
    sp.onPump = nullptr;
    EXPECT_TRUE(sp.scriptDone()) << "no save dialog";
    EXPECT_EQ(sp.boxes.size(), 1u) << "no message after the confirmation";
    EXPECT_FALSE(exists(workPath()));
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_FALSE(locked(w));

    // a stop left pending must not silence the next run's error
    core::runStopped = true;
    // runStopped is left true before this run, yet the missing input must still give openFailed as
    // the second box.
    sp.chooseNextFile(folder.path().toStdString() + "/no such file.txt");
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, openFailed);
    EXPECT_EQ(sp.boxes[1].title, core::appTitle);
    EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::Ok);
    EXPECT_FALSE(locked(w));
}

TEST_F(FormatConvTest, FailuresAndCancels)
{
    frmMain& w = startFormatConv();
    const std::string in = rawFile("in.txt", "1 2 P1\r\n");

    // a folder given as the input
    sp.chooseNextFile(folder.path().toStdString());
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, openFailed);

    // Cancel in the save dialog: no message, unlocked, the work file stays
    scriptStart(in);
    // nullopt answers the save dialog with Cancel: the box count rises by one, the run's
    // confirmation, and Cancel adds none.
    sp.chooseNextFile(std::nullopt);
    w.cmdIkkatsu->click();
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_TRUE(exists(workPath()));
    EXPECT_FALSE(locked(w));
    EXPECT_TRUE(w.Command14->isEnabled());

    // a copy that fails (the target's folder is gone): the Part's message, the old file untouched
    scriptStart(in);
    // The target's folder does not exist, so the copy fails; four boxes in all: the earlier two,
    // this run's confirmation and the failure.
    sp.chooseNextFile(folder.path().toStdString() + "/gone/out.sim");
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 4u);
    EXPECT_EQ(sp.boxes[3].text, openFailed);
    EXPECT_FALSE(locked(w));

    // columns outside 1 to 20: refused before the open dialog
    w.ToOption();
    // 21 is one above the allowed 20; the unchanged dialog count shows that no open dialog came
    // up.
    w.Text7[0]->setText("21");
    const size_t dialogs = sp.dialogs.size();
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    EXPECT_EQ(sp.dialogs.size(), dialogs);
    ASSERT_EQ(sp.boxes.size(), 5u);
    EXPECT_EQ(sp.boxes[4].text, batch::columnCheckMessage);
}

TEST_F(FormatConvTest, AMissingWorkFolderIsTheBatchDriversMessage)
{
    frmMain& w = startFormatConv();
    // A work folder that does not exist stops the run with the driver's message before any dialog,
    // as the empty sp.dialogs shows.
    core::workFolder = work + "/missing";
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, core::workFolderMissingMessage(core::workFolder));
    EXPECT_TRUE(sp.dialogs.empty());
}

TEST_F(FormatConvTest, SimaLimitAndProgress)
{
    frmMain& w = startFormatConv();
    std::string big;
    // 100,000 lines go past the SIMA limit: the run ends on a single box with its own title and
    // leaves the window unlocked.
    for (int i = 0; i < 100000; ++i) big += "1 2 P\r\n";
    sp.chooseNextFile(rawFile("big.txt", big));
    sp.answerNext(MsgResult::Ok);
    w.cmdIkkatsu->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].title, "制限");
    EXPECT_FALSE(locked(w));

    // 1,001 lines: the labels keep their last update, at line 1,000
    std::string text;
    for (int i = 0; i < 1001; ++i) text += "1 2 P\r\n";
    scriptStart(rawFile("n1001.txt", text));
    sp.chooseNextFile(outPath("out.sim"));
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(w.Label17[2]->text(), "1000／1001");
}

}  // namespace

namespace {

// SIMA to SIMA with renamed points keeps its output (points only) and says, before the save dialog, that
// the parcel records are not in it; without parcels in the file, or without renaming, nothing is said.
TEST_F(FormatConvTest, RenamedSimaToSimaTellsThatTheParcelsAreLeftOut)
{
    // The box expected, before the save dialog, when renamed points leave the parcel records out
    // of the output.
    const char* const parcelsLeftOut = "点名を変更したため、区画ﾃﾞｰﾀ(D00,B01,D99,F00)は出力に含めていません。";
    const std::string points = "A01,1,P1,1,2,,\r\nA01,2,P2,3,4,,\r\n";
    const std::string parcels = "D00,1,LOT,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\nA99,\r\n";
    // Each case gives the text of the input file, the prefix typed into Text4[0] and whether the
    // parcels message is expected.
    struct Case {
        const char* what;
        std::string input;
        const char* prefix;
        bool told;
    } cases[] = {
        {"a prefix and parcels", points + parcels, "K", true},
        {"a prefix, no parcels", points + "A99,\r\n", "K", false},
        {"no renaming: the parcels are carried over", points + parcels, "", false},
    };
    frmMain& w = startFormatConv();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Text4[0]->setText(QString::fromStdString(c.prefix));
        const std::string saved = runSimaToSima(w, rawFile("in.sim", c.input), c.told);
        if (c.told) {
            ASSERT_EQ(sp.boxes.size(), 2u);
            EXPECT_EQ(sp.boxes[1].text, parcelsLeftOut);
            EXPECT_EQ(sp.boxes[1].title, core::appTitle);
        }
        // !*c.prefix is true only for the empty prefix, so D00 must be in the output exactly when
        // nothing is renamed.
        EXPECT_EQ(saved.find("D00") != std::string::npos, !*c.prefix) << "the output is as it was";
    }
}

}  // namespace
