// The elevation correction window through the scripted platform: its elevation parameter file, the
// typed point, the guards and questions, the file run with its dialogs and delivery, the busy state,
// leaving, the list's save and print, and the input boxes.
#include "escaped_errors.h"
#include "ui_fixture.h"
#include "support/session_work_file.h"
#include "pdf_text.h"

#include "core/parfile.h"
#include "core/shared_messages.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "support/elevation_grid.h"
#include "support/file_size_limit.h"
#include "support/parfile_generator.h"
#include "tools/height/window/frmH.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>

#include <QFile>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>

using namespace ui_test;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// The position of the elevation tool in the main window's Combo3 list; open() selects it before
// clicking Command13 to bring up the tool.
constexpr int heightItem = 6;
// First line written into height.par; a successful load puts it in core::parHeader[1], and
// Label3[1] shows its last word, "Ver.1.0.0".
const std::string heightLine1 = "for PatchJGD(H) Ver.1.0.0";
// Expected box text when a conversion is asked for with no elevation file loaded; both Command1
// and Command2 show it.
const char* const notLoaded = "標高補正パラメータファイルが読み込まれていません。";
// The question asked before the list is emptied, for example when another parameter file is chosen
// while rows are listed.
const char* const clearQuestion = "リストボックスの内容は消去されます。実行してもよろしいですか？";

// Builds an expected list row for point P at X 2000, Y 1000. Both heights must already be padded
// to their 8-character fields: at2000("  10.000", "  10.500") gives "P               ,
// 2000.00000000,   1000.00000000,  10.000,  10.500".
std::string at2000(const char* heightIn, const char* heightOut)
{
    return std::string("P               ,   2000.00000000,   1000.00000000,") + heightIn + "," + heightOut;
}

// Sends the press and the release straight to the widget instead of through the focus route. The
// text travels with the event, so a line edit receiving it types that character.
void keyClick(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void keyClicks(QWidget* w, const QString& text)
{
    // Digits map to Qt::Key_0 to Key_9 by value; every other character is sent as Key_A carrying
    // its own text. The box's own filtering then decides what stays: typing "2a0b00" later leaves
    // "2000".
    for (QChar c : text) keyClick(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

class ElevationWindowTest : public MainWindowTest {
protected:
    // Writes a 30-record datum-shift file, main.par, and the elevation file height.par, whose rows
    // below raise each height by 0.5. main.par is stored as ParFileFull so the main window loads
    // it when it starts.
    void SetUp() override
    {
        // The program folder must exist before any file is written into it.
        QDir().mkpath(QString::fromStdString(sp.info.folder));
        testing_support::ParFileOptions o;
        o.records = 30;
        testing_support::writeFileBytes(programPath("main.par"), testing_support::generateParFile(o).bytes);
        writeLines(programPath("height.par"), testing_support::elevationParFileLines(heightLine1, 0.5));
        store("ParFileFull", programPath("main.par"));
    }

    // The main window in zone 9 with the tool open.
    frmH& open(bool withElevationFile = true)
    {
        // Par3Full must be stored before start() for the tool to open with height.par; passing
        // false leaves it unset, which the first-opening tests need.
        if (withElevationFile) store("Par3Full", programPath("height.par"));
        frmMain& w = start();
        w.show();
        // Index 8 is zone 9, which the SIMA output later shows. The tool comes up through
        // Command7, then Combo3's item, then Command13, in that order.
        w.cmbPara->setCurrentIndex(8);
        w.Command7->click();
        w.Combo3->setCurrentIndex(heightItem);
        w.Command13->click();
        tool = qobject_cast<frmH*>(w.toolWindow());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    // Fills Text1[0] to Text1[3] in order: name, X, Y, height, each from UTF-8.
    void type(const char* name, const char* x, const char* y, const char* h)
    {
        const char* texts[] = {name, x, y, h};
        for (size_t i = 0; i < 4; ++i) tool->Text1[i]->setText(QString::fromUtf8(texts[i]));
    }
    // Copies List1's rows as std::string, so tests can compare whole rows or take back() as the
    // newest row.
    std::vector<std::string> listTexts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < tool->List1->count(); ++i) out.push_back(tool->List1->item(i)->text().toStdString());
        return out;
    }
    // Path of a session work file such as "temp" or "temp2" inside core::workFolder.
    std::string work(const char* name) const { return testing_support::sessionWorkFile(core::workFolder, name); }
    // A text file of n points at X 2000, Y 1000, height 10.
    std::string pointFile(int n, const char* name = "in.txt")
    {
        // Each line reads "2000 1000 10 P" with CRLF, so every point lists as the at2000 row with
        // height 10.
        std::string bytes;
        for (int i = 1; i <= n; ++i) bytes += "2000 1000 10 P\r\n";
        testing_support::writeFileBytes(programPath(name), bytes);
        return programPath(name);
    }
    // A file run of `input`, saved to `target` (nullopt: cancelled).
    void runFile(const std::string& input, std::optional<std::string> target)
    {
        // The scripted platform hands out queued files in order: the open dialog receives input,
        // then the save dialog receives target. Command2 starts the run, which uses both.
        sp.chooseNextFile(input);
        sp.chooseNextFile(std::move(target));
        tool->Command2->click();
    }

    // Set by open(); the helpers above dereference it, so each test calls open() first.
    frmH* tool = nullptr;
};

TEST_F(ElevationWindowTest, OpensWithItsFileAndCorrectsTypedPoints)
{
    // Label3[0] shows only the file name, while its tooltip holds the full path.
    frmH& h = open();
    EXPECT_EQ(h.Label3[0]->text(), "height.par");
    EXPECT_EQ(h.Label3[0]->toolTip().toStdString(), programPath("height.par"));
    EXPECT_EQ(h.Label3[1]->text(), "Ver.1.0.0");
    EXPECT_EQ(core::parHeader[1], heightLine1);

    struct Case {
        const char *x, *y, *h, *row;
    };
    // a typed height keeps three decimals; an empty height box is the height 0
    const Case cases[] = {
        {"2000", "1000", "10", "P               ,   2000.00000000,   1000.00000000,  10.000,  10.500"},
        {"0", "0", "", "P               ,      0.00000000,      0.00000000,   0.000,   0.500"},
        {"2000", "1000", "10.1239", "P               ,   2000.00000000,   1000.00000000,  10.124,  10.624"},
        {"100000", "1000", "10", "P               , 100000.00000000,   1000.00000000,  10.000,        "},
    };
    // Each case is typed and converted in turn, and only the newest row is checked. In the third
    // case 10.1239 rounds to 10.124, and adding 0.5 gives 10.624. At X 100000 the corrected height
    // field is eight blanks.
    for (const Case& c : cases) {
        type("P", c.x, c.y, c.h);
        h.Command1->click();
        EXPECT_EQ(listTexts().back(), c.row);
    }
    // Once a row is listed, the direction box stays locked until the list is cleared (see the
    // clear below).
    EXPECT_FALSE(h.Check1->isEnabled()) << "disabled by a conversion";
    EXPECT_TRUE(sp.boxes.empty());

    // the reverse direction, ticked after a clear
    sp.answerNext(MsgResult::Yes);
    h.Command4->click();
    EXPECT_TRUE(h.Check1->isEnabled());
    EXPECT_EQ(h.List1->count(), 0);
    // Ticking Check1 reverses the direction: Label2 takes the reverse header, and 10 becomes
    // 9.500.
    h.Check1->click();
    EXPECT_EQ(h.Label2->text().toStdString(), tools::height::elevationListHeader(true));
    type("P", "2000", "1000", "10");
    h.Command1->click();
    EXPECT_EQ(listTexts().back(), at2000("  10.000", "   9.500"));
}

// A typed point that cannot be read, or whose values do not fit their fields, is refused with the words
// of the other tools' typed points, and nothing is listed; the boxes keep what was typed.
TEST_F(ElevationWindowTest, TypedPointsThatCannotBeListedAsTypedAreRefused)
{
    frmH& h = open();
    struct Case {
        const char *x, *y, *h, *message;
        int focus;  // the box that gets the focus
    };
    // The window is activated and events are processed so setFocus takes effect and the focused
    // box can be checked in the loop.
    h.activateWindow();
    QApplication::processEvents();
    // The same check message the other tools use for their typed points.
    const char* const check = core::inputCheckMessage;
    const Case cases[] = {
        {"", "", "", "Xを入力して下さい。", 1},
        {"", "1000", "10", "Xを入力して下さい。", 1},
        {"2000", "  ", "10", "Yを入力して下さい。", 2},
        {"1e309", "1000", "10", check, 1},
        {"2000", "-1e309", "10", check, 2},
        {"2000", "1000", "1e309", check, 3},
        {"2000", "1000", "-1e20", check, 3},     // "-100000000000000000000.000" in 8 characters
        {"2000", "1000", "10000", check, 3},     // "10000.000": one character too wide
        {"2000", "1000", "-1000", check, 3},
        {"2000", "1000", "9999.9", check, 3},    // fits, but its corrected height 10000.400 does not
        {"1e20", "1000", "10", check, 1},        // X in 16 characters
    };
    // Each case starts from Text1[0] having the focus, so the check on focusWidget proves the
    // refusal moves the focus to the offending box.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y + " / " + c.h);
        type("P", c.x, c.y, c.h);
        h.Text1[0]->setFocus();
        // Clearing and queueing one Ok per case means exactly one box is expected each time.
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        h.Command1->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.message);
        EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
        EXPECT_EQ(sp.boxes[0].title, core::appTitle);
        EXPECT_EQ(h.List1->count(), 0) << "nothing listed";
        // The height box keeps the raw typed text, not a reformatted value.
        EXPECT_EQ(h.Text1[3]->text().toStdString(), c.h);
        EXPECT_EQ(QApplication::focusWidget(), h.Text1[c.focus]);
        EXPECT_TRUE(h.Check1->isEnabled()) << "the direction stays free";
    }
    // the widest values that fit are listed as they are, and the next point goes on as usual
    sp.boxes.clear();
    // -999.999 is exactly 8 characters. 9999.499 plus 0.5 is 9999.999, the widest corrected height
    // that still fits, in contrast to the refused 9999.9.
    type("P", "2000", "1000", "-999.999");
    h.Command1->click();
    type("P", "2000", "1000", "9999.499");
    h.Command1->click();
    EXPECT_EQ(listTexts(), (std::vector<std::string>{at2000("-999.999", "-999.499"), at2000("9999.499", "9999.999")}));
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(ElevationWindowTest, FirstOpeningWithoutAFileRefusesBothConversions)
{
    // Without Par3Full both labels are empty. The two buttons show the same text, but Command1's
    // box has no icon while Command2's is Critical.
    frmH& h = open(false);
    EXPECT_TRUE(h.Label3[0]->text().isEmpty());
    EXPECT_TRUE(h.Label3[1]->text().isEmpty());
    sp.answerNext(MsgResult::Ok);
    h.Command1->click();
    sp.answerNext(MsgResult::Ok);
    h.Command2->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[0].text, notLoaded);
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(sp.boxes[1].text, notLoaded);
    EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Critical);
    EXPECT_EQ(h.List1->count(), 0);
}

TEST_F(ElevationWindowTest, ChoiceTestsTheFirstLineBeforeAnythingLoads)
{
    frmH& h = open(false);
    // Recorded so each refused choice can be shown to leave the loaded header untouched.
    const std::string before = core::parHeader[1];
    struct Case {
        const char* what;
        std::string bytes;
        bool refusedWithMessage;
    };
    // The length is given because the bytes contain a zero, which would otherwise end the string
    // early.
    std::string binary("\x00\x01\xff\xfe(H)", 7);
    const Case cases[] = {
        {"(H) without for PatchJGD", rt::utf8ToCp932("JGD2000-TokyoDatum (H) Ver.1.0.0\r\n"), true},
        {"datum-shift file", testing_support::generateParFile({}).bytes, true},
        {"crustal file without (H)", "for PatchJGD Ver.1.0.0\r\n", true},
        {"binary", binary, true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same bad.par is overwritten for each case and then picked in the open dialog.
        testing_support::writeFileBytes(programPath("bad.par"), c.bytes);
        sp.boxes.clear();
        // The callback runs as the dialog is shown and checks its title and filter.
        sp.chooseNextFile(programPath("bad.par"), [](const platform::CommonDialog& d) {
            EXPECT_EQ(d.dialogTitle, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ読込");
            EXPECT_EQ(d.filter, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par");
        });
        // Ok is queued only when a box is expected; an empty file is refused without one.
        if (c.refusedWithMessage) sp.answerNext(MsgResult::Ok);
        h.Command5->click();
        EXPECT_EQ(sp.boxes.size(), c.refusedWithMessage ? 1u : 0u);
        if (c.refusedWithMessage) {
            EXPECT_EQ(sp.boxes[0].text, "標高補正用パラメータファイルではありません。\r\n読込を中止します。");
        }
        EXPECT_EQ(core::parHeader[1], before);
        // A refused file is not remembered: Par3Full stays unset and the label stays empty.
        EXPECT_FALSE(stored("Par3Full"));
        EXPECT_TRUE(h.Label3[0]->text().isEmpty());
    }
    // a cancelled choice: nothing said, nothing loaded
    sp.boxes.clear();
    // nullopt cancels the open dialog.
    sp.chooseNextFile(std::nullopt);
    h.Command5->click();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(core::parHeader[1], before);
    EXPECT_FALSE(stored("Par3Full"));
    EXPECT_TRUE(h.Label3[0]->text().isEmpty());

    // A proper elevation file then loads: the header, the Par3Full setting and the label all
    // change.
    sp.chooseNextFile(programPath("height.par"));
    h.Command5->click();
    EXPECT_EQ(core::parHeader[1], heightLine1);
    EXPECT_EQ(setting("Par3Full"), programPath("height.par"));
    EXPECT_EQ(h.Label3[0]->text(), "height.par");
}

// No to the list question keeps the rows with the file they were computed with.
TEST_F(ElevationWindowTest, NoToTheChoiceQuestionCancelsTheChoice)
{
    // One row is listed first so that choosing a file asks the clear question.
    frmH& h = open();
    type("P", "2000", "1000", "10");
    h.Command1->click();
    writeLines(programPath("other.par"), testing_support::elevationParFileLines("for PatchJGD 標高版 Ver.2.0.0", 1));
    // No ends the choice before any file dialog opens, as the empty dialogs list shows.
    sp.answerNext(MsgResult::No);
    h.Command5->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, clearQuestion);
    EXPECT_EQ(sp.boxes[0].title, "パラメータ読込");
    EXPECT_TRUE(sp.dialogs.empty());
    EXPECT_EQ(h.List1->count(), 1);
    EXPECT_EQ(core::parHeader[1], heightLine1);
    EXPECT_EQ(h.Label3[0]->text(), "height.par");

    // Yes empties the list, then other.par loads; Label3[1] takes the version word from its first
    // line.
    sp.answerNext(MsgResult::Yes);
    sp.chooseNextFile(programPath("other.par"));
    h.Command5->click();
    EXPECT_EQ(h.List1->count(), 0);
    EXPECT_EQ(h.Label3[0]->text(), "other.par");
    EXPECT_EQ(h.Label3[1]->text(), "Ver.2.0.0");
}

TEST_F(ElevationWindowTest, FileRunDeliversTheChosenWorkFile)
{
    frmH& h = open();
    // Snapshots the user's files that hold work-file names, so the check at the end can show the
    // runs changed none of them.
    const testing_support::UsersFilesOfWorkFileNames mine(core::workFolder);
    const std::string input = pointFile(3);
    struct Case {
        const char* what;
        std::optional<std::string> target;
        const char* expectedStart;  // of the target; null: no target written
        bool workFilesKept;
    };
    // A .sim target gets SIMA, which starts with "G00,03,". A .txt target or one without an
    // extension gets the report, which starts with "_/_/".
    const std::string sim = programPath("out.sim"), txt = programPath("out.txt"), bare = programPath("out");
    const Case cases[] = {
        {"SIMA", sim, "G00,03,", false},
        {"report", txt, "_/_/", false},
        {"no extension", bare, "_/_/", false},
        {"cancelled", std::nullopt, nullptr, true},
        {"missing folder", programPath("none/out.sim"), nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The work files are removed before each case so the existence checks show whether that
        // run kept them.
        std::filesystem::remove(work("temp"));
        std::filesystem::remove(work("temp2"));
        sp.boxes.clear();
        // From the second case on, the list already has rows, so the run first asks the clear
        // question.
        if (h.List1->count() > 0) sp.answerNext(MsgResult::Yes);
        // Only the missing-folder case shows a box, naming the failed save; it is answered Ok.
        if (c.what == std::string("missing folder")) sp.answerNext(MsgResult::Ok);
        runFile(input, c.target);
        // All three points are listed in every case, even when the save is cancelled or fails.
        EXPECT_EQ(h.List1->count(), 3);
        EXPECT_EQ(rt::fileExists(work("temp")), c.workFilesKept);
        EXPECT_EQ(rt::fileExists(work("temp2")), c.workFilesKept);
        // A cancelled or failed delivery both keeps the work files and sets runStopped; every run
        // leaves batchMode at 1.
        EXPECT_EQ(core::runStopped, c.workFilesKept);
        EXPECT_EQ(core::batchMode, 1);
        if (c.expectedStart) {
            EXPECT_EQ(rt::readFileBytes(*c.target).rfind(c.expectedStart, 0), 0u);
            EXPECT_EQ(rt::readFileBytes(*c.target),
                      rt::readFileBytes(c.target == sim ? sim : *c.target));  // whole file written
        }
        EXPECT_FALSE(h.Check1->isEnabled());
        EXPECT_TRUE(h.Command1->isEnabled());
        EXPECT_TRUE(h.List1->isVisible());
    }
    // Checked once, after all five runs.
    EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
    // the failed copy named its target
    EXPECT_EQ(sp.boxes.back().text, core::saveFailedMessage(programPath("none/out.sim"), rt::errorDescription(76)));

    // the list question of a run, and the open dialog cancelled: an empty list and no message
    sp.boxes.clear();
    // No to the run's clear question keeps the three rows; the box carries the run's title.
    sp.answerNext(MsgResult::No);
    h.Command2->click();
    EXPECT_EQ(h.List1->count(), 3);
    EXPECT_EQ(sp.boxes[0].title, "一括変換");
    // Yes empties the list before the open dialog, so cancelling that dialog still leaves 0 rows.
    // The only boxes since clearing are the two questions.
    sp.answerNext(MsgResult::Yes);
    sp.chooseNextFile(std::nullopt);
    h.Command2->click();
    EXPECT_EQ(h.List1->count(), 0);
    EXPECT_EQ(sp.boxes.size(), 2u);
}

// A run that cannot write its work files says why, in the words of the work folder where they fit.
TEST_F(ElevationWindowTest, FailedRunWorkFilesGiveTheWorkFolderMessages)
{
    frmH& h = open();
    // 300 points give the run enough to write for the 4096-byte limit of the full-disk case to be
    // reached.
    const std::string input = pointFile(300);
    const std::string folder = core::workFolder;
    struct Case {
        const char* what;
        std::string expected;
    };
    const Case cases[] = {
        {"full disk", core::workFolderFullMessage(folder)},
        {"input file gone", rt::errorDescription(53) + ",Err.Number 53"},
        {"missing folder", core::workFolderMissingMessage(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        // Yes goes to the clear question when there are rows, and Ok goes to the failure box that
        // follows.
        if (h.List1->count() > 0) sp.answerNext(MsgResult::Yes);
        sp.answerNext(MsgResult::Ok);
        const std::string what = c.what;
        if (what == "full disk") {
            // The size limit lives only in this branch and is lifted when it ends.
            testing_support::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok());
            runFile(input, programPath("out.sim"));
        } else if (what == "missing folder") {
            // Deleting the work folder itself leaves the run nowhere to create its files.
            std::filesystem::remove_all(folder);
            runFile(input, programPath("out.sim"));
        } else {
            // gone.txt is never written, so reading it fails with error 53's text plus
            // ",Err.Number 53".
            runFile(programPath("gone.txt"), programPath("out.sim"));
        }
        ASSERT_FALSE(sp.boxes.empty());
        EXPECT_EQ(sp.boxes.back().text, c.expected);
        EXPECT_EQ(sp.boxes.back().icon, MsgIcon::None);
        EXPECT_TRUE(core::runStopped);
        EXPECT_TRUE(h.List1->isVisible());
    }
    // No case reaches the delivery, so out.sim never appears.
    EXPECT_FALSE(rt::fileExists(programPath("out.sim")));
}

TEST_F(ElevationWindowTest, SimaLimitOffersTheSaveDialogAgain)
{
    frmH& h = open();
    // 100000 points exceed the SIMA limit. The queue supplies the input, big.sim, Ok for the limit
    // box, and then big.txt for the save dialog offered again. The list stops at 32000 rows.
    const std::string input = pointFile(100000);
    sp.chooseNextFile(input);
    sp.chooseNextFile(programPath("big.sim"));
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(programPath("big.txt"));
    h.Command2->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].title, "制限");
    EXPECT_FALSE(rt::fileExists(programPath("big.sim")));
    EXPECT_TRUE(rt::fileExists(programPath("big.txt")));
    EXPECT_EQ(h.List1->count(), 32000);

    // the full list: "変換(&A)" stops without a word, keisan itself says so
    h.Command1->click();
    EXPECT_EQ(sp.boxes.size(), 1u);
    sp.answerNext(MsgResult::Ok);
    h.keisan();
    EXPECT_EQ(sp.boxes.back().text, "制限点数 32,000点に達しました。");
    EXPECT_EQ(h.List1->count(), 32000);
}

TEST_F(ElevationWindowTest, AWorkFileAsTheRunsTargetIsRefusedAndAskedAgain)
{
    // the run's own work file as the target would be copied onto itself and then deleted
    frmH& h = open();
    // The name chosen in the second save dialog, after the refusal.
    const std::string target = programPath("run.sim");
    sp.chooseNextFile(pointFile(3));
    // The run's own "temp" is refused as a target; Ok answers the refusal, and the dialog is
    // offered again.
    sp.chooseNextFile(work("temp"));
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(target);
    h.Command2->click();
    // scriptDone shows every queued answer and file was used.
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
    EXPECT_EQ(rt::readFileBytes(target).rfind("G00,03,", 0), 0u);
    // After a successful delivery both work files are deleted.
    EXPECT_FALSE(rt::fileExists(work("temp")));
    EXPECT_FALSE(rt::fileExists(work("temp2")));
}

// The session's folder taken away while the save dialog is open: the copy fails on the work file, which
// the message names; the chosen file, never reached, stays as it was.
TEST_F(ElevationWindowTest, AWorkFileGoneDuringTheSaveDialogIsNamedAndTheTargetStays)
{
    frmH& h = open();
    const std::string target = programPath("precious.sim");
    testing_support::writeFileBytes(target, "the user's precious file\r\n");
    const std::string temp = work("temp");
    sp.chooseNextFile(pointFile(3));
    // While the save dialog is open, the callback deletes the folder holding the run's work files.
    sp.chooseNextFile(target, [&](const platform::CommonDialog&) {
        std::filesystem::remove_all(std::filesystem::path(temp).parent_path());
    });
    sp.answerNext(MsgResult::Ok);
    h.Command2->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    // The message is error 76's description followed by the work file's path in 「」, with an
    // Exclamation icon.
    EXPECT_EQ(sp.boxes[0].text, rt::errorDescription(76) + "\r\n「" + temp + "」");
    EXPECT_EQ(sp.boxes[0].title, core::appTitle);
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(rt::readFileBytes(target), "the user's precious file\r\n");
    // Command2 is enabled again after the failure.
    EXPECT_TRUE(h.Command2->isEnabled());
}

TEST_F(ElevationWindowTest, ARunsWorkFileAsItsInputIsRefused)
{
    // the run empties "temp" and "temp2" before it reads: it would read nothing and offer an empty result
    frmH& h = open();
    // Read once, then written into each work file in turn as the chosen input.
    const std::string points = rt::readFileBytes(pointFile(3));
    for (const char* name : {"temp", "temp2"}) {
        SCOPED_TRACE(name);
        testing_support::writeFileBytes(work(name), points);
        sp.boxes.clear();
        sp.chooseNextFile(work(name));
        sp.answerNext(MsgResult::Ok);
        h.Command2->click();
        EXPECT_TRUE(sp.scriptDone());
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙは読み込めません。\r\n別のﾌｧｲﾙを指定してください。");
        // The refused file is not emptied.
        EXPECT_EQ(rt::readFileBytes(work(name)), points);
        EXPECT_EQ(h.List1->count(), 0);
        std::filesystem::remove(work(name));
    }
}

// While a run yields nothing may change the grid or the direction under it.
TEST_F(ElevationWindowTest, RunIgnoresCloseClicksAndTheDirectionBox)
{
    frmH& h = open();
    const std::string input = pointFile(600);
    // onPump runs each time the run yields. On the second yield, while busy, the test tries
    // closing, the direction box, clearing, loading and going back; none may take effect.
    int pumps = 0;
    sp.onPump = [&] {
        if (++pumps != 2) return;
        EXPECT_TRUE(h.isBusy());
        h.close();
        h.Check1->click();
        h.Command4->click();
        h.Command5->click();
        h.Command7->click();
    };
    runFile(input, programPath("out.txt"));
    sp.onPump = nullptr;
    // The window is still open, elevationMode is still 1, the header is unchanged, Check1 is
    // unticked and all 600 rows are listed. The report has no 9.500, which a reverse-direction
    // height would give.
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(core::elevationMode, 1);
    EXPECT_EQ(core::parHeader[1], heightLine1);
    EXPECT_FALSE(h.Check1->isChecked());
    EXPECT_EQ(h.List1->count(), 600);
    EXPECT_TRUE(sp.boxes.empty());
    const std::string report = rt::readFileBytes(programPath("out.txt"));
    EXPECT_EQ(report.find("   9.500"), std::string::npos);
}

TEST_F(ElevationWindowTest, LeavingGivesTheMainFileBackAndRefusesElevationFilesAgain)
{
    struct Case {
        const char* what;
        bool rows;
        bool byCloseBox;
        const char* question;  // null: none
    };
    const Case cases[] = {
        {"back with rows", true, false, "メイン画面に戻ります。よろしいですか？"},
        {"back with an empty list", false, false, nullptr},
        {"close box with an empty list", false, true, "終了してもよろしいですか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a fresh tool from the main window held in `window`.
        frmH& h = open();
        type("P", "2000", "1000", "10");
        if (c.rows) h.Command1->click();
        sp.boxes.clear();
        // Yes is queued only for the cases that ask.
        if (c.question) sp.answerNext(MsgResult::Yes);
        if (c.byCloseBox) h.close();
        else h.Command7->click();
        // Delivering DeferredDelete events completes the tool's deferred deletion, so toolWindow()
        // reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(sp.boxes.size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(sp.boxes[0].text, c.question);
            EXPECT_EQ(sp.boxes[0].title, "標高補正");
        }
        EXPECT_EQ(window->toolWindow(), nullptr);
        EXPECT_EQ(core::elevationMode, 0);
        // Leaving reloads the main file: its first line is back in parHeader[1], and lblParFile's
        // tooltip points to main.par.
        EXPECT_EQ(core::parHeader[1], testing_support::tky2jgdLine1);
        EXPECT_EQ(window->lblParFile->toolTip().toStdString(), programPath("main.par"));
        // Outside the tool an elevation file is refused again: loadParFile returns "" and shows
        // heightParRefusedMessage.
        sp.answerNext(MsgResult::Ok);
        EXPECT_EQ(core::loadParFile(programPath("height.par")), "");
        EXPECT_EQ(sp.boxes.back().text, core::heightParRefusedMessage);
    }
}

// After a failed reload the elevation file must not stay in the grid: the main window would read its
// heights as seconds of arc.
TEST_F(ElevationWindowTest, FailedReloadOnLeavingLeavesNoGrid)
{
    frmH& h = open();
    // parPathPrev is what leaving reloads; deleting main.par makes that reload fail.
    ASSERT_EQ(core::parPathPrev, programPath("main.par"));
    std::filesystem::remove(programPath("main.par"));
    sp.answerNext(MsgResult::Ok);
    h.Command7->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->toolWindow(), nullptr);
    // After the failed reload the header and the label are empty, optWork[2] is checked, and the
    // only box is Critical.
    EXPECT_TRUE(core::parHeader[1].empty());
    EXPECT_TRUE(window->lblParFile->text().isEmpty());
    EXPECT_TRUE(window->optWork[2]->isChecked());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Critical);
}

TEST_F(ElevationWindowTest, ListSavesAsSimaOrReportAndKeepsTheOldFileOnFailure)
{
    frmH& h = open();
    // In SIMA the comma in "A,B" becomes "､". The unnamed point at X 100000 gets empty height
    // fields, and Y -1000 keeps its sign.
    type("A,B", "2000", "-1000", "10");
    h.Command1->click();
    type("", "100000", "1000", "10");
    h.Command1->click();
    // The callback checks the save dialog's title, its two filters and its overwrite prompt.
    sp.chooseNextFile(programPath("list.sim"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "保存");
        EXPECT_EQ(d.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim|TEXTﾌｧｲﾙ (*.txt)|*.txt");
        EXPECT_TRUE(d.overwritePrompt);
    });
    h.Command3->click();
    EXPECT_EQ(rt::readFileBytes(programPath("list.sim")),
              rt::utf8ToCp932("G00,03,平面直角座標系：9系\r\nZ00,/Tolv TOOL 4 標高補正DATA/,\r\nA00,\r\n"
                              "A01,1,A､B,2000.00000000,-1000.00000000,10.500,\r\n"
                              "A01,2,,100000.00000000,1000.00000000,,\r\nA99,\r\n"));
    // A .dat name gets the report, 14 lines long, which names the elevation file and its version.
    sp.chooseNextFile(programPath("list.dat"));
    h.Command3->click();
    const std::string report = rt::readFileBytes(programPath("list.dat"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 14);
    EXPECT_NE(report.find(rt::utf8ToCp932(" 変換パラメータファイル:height.par (Ver.1.0.0)\r\n")), std::string::npos);

    // a target that cannot be replaced keeps what it held
    testing_support::writeFileBytes(programPath("full.sim"), "old");
    sp.chooseNextFile(programPath("full.sim"));
    sp.answerNext(MsgResult::Ok);
    {
        testing_support::FileSizeLimit full(100);
        ASSERT_TRUE(full.ok());
        h.Command3->click();
    }
    EXPECT_EQ(rt::readFileBytes(programPath("full.sim")), "old");
    ASSERT_FALSE(sp.boxes.empty());
    // Here the failed save is reported with error 61's description.
    EXPECT_EQ(sp.boxes.back().text, core::saveFailedMessage(programPath("full.sim"), rt::errorDescription(61)));

    // A cancelled save dialog shows nothing.
    sp.chooseNextFile(std::nullopt);
    const size_t boxes = sp.boxes.size();
    h.Command3->click();
    EXPECT_EQ(sp.boxes.size(), boxes) << "a cancel is silent";
}

TEST_F(ElevationWindowTest, PrintPutsEightyRowsOnAPageWithTheHeaderOnEach)
{
    frmH& h = open();
    testing_support::RecordingPrinter& printer = sp.recordingPrinter;
    printer.pageWidth = 199.9;  // A4 portrait
    printer.pageHeight = 286.9;
    output::printOffsetY = "5";
    // 80 rows fit on one page; 81 need a second.
    for (const int rows : {80, 81}) {
        SCOPED_TRACE(rows);
        // Yes goes to the clear question, then a run with no save target lists the rows without
        // writing a file.
        sp.answerNext(MsgResult::Yes);
        h.Command4->click();
        runFile(pointFile(rows), std::nullopt);
        ASSERT_EQ(h.List1->count(), rows);
        printer.texts.clear();
        printer.calls.clear();
        sp.boxes.clear();
        // Ok answers the page-count box, and the printer dialog picks portrait.
        sp.answerNext(MsgResult::Ok);
        sp.choosePrinterNext(platform::cdlPortrait);
        h.Command8->click();
        EXPECT_EQ(sp.boxes[0].text, rows == 80 ? "A4縦で 1 ページになります。" : "A4縦で 2 ページになります。");
        EXPECT_EQ(sp.boxes[0].title, "印刷");
        // Every text is printed at 8 points.
        EXPECT_EQ(printer.points, 8);
        // 12 header lines of which 2 are empty
        EXPECT_EQ(printer.pageTexts(1).size(), 10u + 80u);
        if (rows == 81) {
            EXPECT_EQ(printer.pageTexts(2).size(), 10u + 1u);
            EXPECT_EQ(printer.pageTexts(2)[0], printer.pageTexts(1)[0]);
        }
        // Indexed by page number 1 or 2; 1e9 lets the minimum find each page's topmost line.
        double firstTop[3] = {0, 1e9, 1e9};
        for (const auto& t : printer.texts) {
            EXPECT_EQ(t.x, 30);
            firstTop[t.page] = std::min(firstTop[t.page], t.top);
            EXPECT_LE(t.top, printer.pageHeight);
        }
        // Page 1's first line sits at 15 and page 2's at 20.
        EXPECT_DOUBLE_EQ(firstTop[1], 15);
        if (rows == 81) {
            EXPECT_DOUBLE_EQ(firstTop[2], 20);
        }
    }
    // failBegin makes the printer fail to start. Two Oks are queued: one for the page-count box
    // and one for the failure box.
    printer.failBegin = true;
    sp.answerNext(MsgResult::Ok);
    sp.choosePrinterNext(platform::cdlPortrait);
    sp.answerNext(MsgResult::Ok);
    h.Command8->click();
    EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
}

TEST_F(ElevationWindowTest, EnterWalksTheBoxesAndConvertsFromTheHeightBox)
{
    // Enter moves from box to box. Reaching the height box makes Command1 the default, and Enter
    // there converts and drops the default again.
    frmH& h = open();
    h.activateWindow();
    h.Text1[0]->setFocus();
    keyClicks(h.Text1[0], "P");
    keyClick(h.Text1[0], Qt::Key_Return);
    keyClicks(h.Text1[1], "2a0b00");
    keyClick(h.Text1[1], Qt::Key_Return);
    EXPECT_EQ(h.Text1[1]->text(), "2000");
    keyClicks(h.Text1[2], "1000");
    keyClick(h.Text1[2], Qt::Key_Return);
    EXPECT_TRUE(h.Command1->isDefault());
    keyClicks(h.Text1[3], "10");
    keyClick(h.Text1[3], Qt::Key_Return);
    ASSERT_EQ(h.List1->count(), 1);
    EXPECT_EQ(listTexts()[0], at2000("  10.000", "  10.500"));
    EXPECT_FALSE(h.Command1->isDefault());
}

// One real print through Qt's printer into a PDF, read back with pdftotext: 81 rows on two pages, each
// under the header.
TEST_F(ElevationWindowTest, PrintsEightyOneRowsIntoAPdfOnTwoPages)
{
    // Skipped when pdftotext is missing.
    if (!ui_test::popplerInstalled()) GTEST_SKIP() << "pdftotext is not installed";
    frmH& h = open();
    runFile(pointFile(81), std::nullopt);
    const QString pdf = folder.path() + "/elevation.pdf";
    // The Qt platform prints into the PDF; sp routes printing to it only during the click.
    platform::qt::QtPlatform qt(folder.path());
    qt.printToPdf(pdf);
    sp.printingPlatform = &qt;
    sp.answerNext(MsgResult::Ok);
    h.Command8->click();
    sp.printingPlatform = nullptr;
    ASSERT_TRUE(QFile::exists(pdf));
    // pdftotext separates pages with form feeds.
    const QStringList pages = ui_test::pdfText({"-layout", pdf, "-"}).split('\f');
    ASSERT_GE(pages.size(), 2);
    // Trims each line, collapses runs of spaces and drops blank lines, so the 12 header lines
    // count as 10.
    auto lines = [](const QString& page) {
        QStringList out;
        for (const QString& l : page.split('\n'))
            if (!l.trimmed().isEmpty()) out << l.trimmed().replace(QRegularExpression(" +"), " ");
        return out;
    };
    const QStringList page1 = lines(pages[0]), page2 = lines(pages[1]);
    ASSERT_EQ(page1.size(), 10 + 80);
    ASSERT_EQ(page2.size(), 10 + 1);
    EXPECT_EQ(page1[2], "平面直角座標系： 9 系");
    EXPECT_EQ(page1[4], "地殻変動前標高 → 地殻変動後標高");
    EXPECT_EQ(page1[10], "P , 2000.00000000, 1000.00000000, 10.000, 10.500");
    // The header is repeated unchanged on page 2.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(page1[i], page2[i]);
}

// Pictures of the window with rows in both directions (TOLV_SCREENSHOT_DIR), to see the titles over
// their columns.
TEST_F(ElevationWindowTest, Pictures)
{
    // Skipped unless TOLV_SCREENSHOT_DIR names a folder.
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmH& h = open();
    for (const bool reverse : {false, true}) {
        // The second pass clears the list with Yes and ticks Check1, so its rows are in the
        // reverse direction.
        if (reverse) {
            sp.answerNext(MsgResult::Yes);
            h.Command4->click();
            h.Check1->click();
        }
        type("境界杭No.12", "-12345.678", "23456.789", "123.456");
        h.Command1->click();
        type("ｷｮｳｶｲ1", "2000", "1000", "10");
        h.Command1->click();
        QApplication::processEvents();
        EXPECT_TRUE(h.grab().save(QString("%1/tool_height_%2.png").arg(dir, reverse ? "reverse" : "forward")));
    }
}

// An error that none of the run's handlers catches (the memory running out, say) ends at the event
// loop's last resort, which shows it. The run still leaves the tool as a run that failed with a handled
// error leaves it, free and without the hourglass, and the next run works.
TEST_F(ElevationWindowTest, AnErrorThatEscapesTheRunLeavesTheToolAsAHandledErrorDoes)
{
    frmH& h = open();
    const std::string input = pointFile(600);
    // The helper gets a reader of the controls' state, a run that calls fail on its second pump,
    // and a final check that the tool is not busy.
    expectAnEscapedErrorToEndAsAHandledOne(
        sp, [&] { return controlsState(h, sp); },
        [&](const std::function<void()>& fail) {
            // The list is emptied before the run whenever it has rows.
            if (h.List1->count() > 0) sp.answerNext(MsgResult::Yes);  // the list is emptied
            int pumps = 0;
            sp.onPump = [&] {
                if (++pumps == 2) fail();
            };
            sp.chooseNextFile(input);
            sp.answerNext(MsgResult::Ok);  // the error
            // The click goes through the event loop so the error reaches the loop's last resort
            // instead of returning into the test.
            clickThroughTheEventLoop(h.Command2);
            sp.onPump = nullptr;
        },
        [&] { EXPECT_FALSE(h.isBusy()); });
    // Yes to the clear question, then a normal run with a report target.
    sp.answerNext(MsgResult::Yes);
    runFile(input, programPath("out.txt"));
    EXPECT_EQ(h.List1->count(), 600) << "the next run works";
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
