// The geoid tool window: its list, and its two runs against scripted geoid programs (which compute with
// the stand-in's own routine on the 3 x 3 test model) and once against the real stand-in.
#include "support/session_work_file.h"
#include "fake_tool_host.h"
#include "escaped_errors.h"
#include "pdf_text.h"
#include "core/shared_messages.h"
#include "core/work_files.h"
#include "core/shared_state.h"
#include "geoid/geoid_model.h"
#include "widgets/twips.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/fat_mount.h"
#include "support/file_size_limit.h"
#include "support/refused_links_and_permissions.h"
#include "support/scripted_platform.h"
#include "tools/geoid_fixture.h"
#include "tools/height/window/frmG.h"
#include "tools/tool_host.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>

namespace {

using geoid_testing::readBytes;
using geoid_testing::ScratchFolder;
using geoid_testing::writeBytes;
using platform::MsgResult;
using Program = testing_support::ScriptedPlatform::ScriptedProgram;
using Started = testing_support::ScriptedPlatform::StartedProcess;

using FakeHost = testing_support::FakeToolHost;

const std::string okTitle = "ジオイド高の計算";

class GeoidToolTest : public ::testing::Test {
protected:
    GeoidToolTest()
    {
        sp.info.folder = folder.file("program");
        sp.info.exeFolder = std::filesystem::path(TOLV_GEOID_EXE).parent_path().string();
        std::filesystem::create_directories(sp.info.folder);
        std::filesystem::create_directories(folder.file("work"));
        core::workFolder = folder.file("work");
        core::inBlFormat = core::PackedDms;
        std::filesystem::copy_file(geoid_testing::modelFixture, sp.info.folder + "/gsigeo2011_ver2.asc");
        host.options.excludeChars = {"", "", "", "", ""};
        std::string why;
        model.read(readBytes(geoid_testing::modelFixture), why);
    }

    frmG& open()
    {
        window = new frmG(host);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }

    // A geoid program that computes as the stand-in does, from "temp" into the named output.
    Program computing()
    {
        Program p;
        p.run = [this](const Started& s) {
            sentTemp = readBytes(s.folder + "/temp");
            rt::TextFileReader in(s.folder + "/temp");
            std::string line, out;
            while (in.readLineRaw(line)) {
                geoid::appendGeoidLine(out, line, model);
                out += "\r\n";
            }
            writeBytes(s.folder + "/" + s.arguments[1], out);
        };
        return p;
    }

    void writePoints(const std::string& text) { writeBytes(folder.file("points.txt"), text); }
    void fileRun(frmG& w)
    {
        sp.chooseNextFile(folder.file("points.txt"));
        w.Command1->click();
    }
    std::vector<std::string> rows(const frmG& w) const
    {
        std::vector<std::string> r;
        for (int k = 0; k < w.List1->count(); ++k) r.push_back(w.List1->item(k)->text().toStdString());
        return r;
    }
    void registerPoint(frmG& w, const char* no, const char* name, const char* lat, const char* lon)
    {
        w.Text4[0]->setText(no);
        w.Text4[1]->setText(QString::fromUtf8(name));
        w.Text4[2]->setText(lat);
        w.Text4[3]->setText(lon);
        w.Command4->click();
    }

    ScratchFolder folder;
    testing_support::ScriptedPlatform sp;
    FakeHost host;
    geoid::GeoidModel model;
    QPointer<frmG> window;
    std::string sentTemp;
};

// The names in a folder, sorted: a file left behind or gone shows here.
std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string pointA = "   1                 A    350100.0000   1390130.0000";
const std::string pointB = "   2                 B    350030.0000   1390045.0000";

TEST_F(GeoidToolTest, TheWindowStandsAtItsTwipsAndKeepsTheModelName)
{
    sp.settings["Tolv TOOL 4/Startup/geo"] = "gsigeo2011_ver2.asc";
    frmG& w = open();
    EXPECT_EQ(w.windowTitle(), "ジオイド高の計算");
    EXPECT_EQ(w.Text1->text(), "geoid");
    EXPECT_EQ(w.Text2->text(), "gsigeo2011_ver2.asc");
    EXPECT_EQ(w.Text4[0]->text(), "1");
    EXPECT_TRUE(w.Command1->isEnabled()) << "model and stand-in found";
    EXPECT_EQ(w.List1->geometry(), QRect(widgets::px(120), widgets::px(1920), widgets::px(6615), widgets::px(6540)));
    EXPECT_EQ(w.Command3->parentWidget(), w.Frame1);
    EXPECT_EQ(w.Frame1->toolTip().toStdString(), sp.info.folder);
    const QStringList lines = w.Text3->toPlainText().split("\n");
    EXPECT_EQ(lines.size(), 43);
    EXPECT_EQ(lines[4].toStdString(), "https://fgd.gsi.go.jp/download/geoid.phpから");
    EXPECT_EQ(lines[5], "");

    w.Text2->setText("other.asc");
    EXPECT_EQ(sp.setting("geo"), "other.asc");
    w.Text1->setText("");
    w.Text1->setText("geoid");
    EXPECT_FALSE(w.Command1->isEnabled()) << "emptied once, disabled until opened again";
}

TEST_F(GeoidToolTest, AWindowWithoutModelOrProgramCannotRunAFile)
{
    std::filesystem::remove(sp.info.folder + "/gsigeo2011_ver2.asc");
    EXPECT_FALSE(open().Command1->isEnabled());
    delete window;
    std::filesystem::copy_file(geoid_testing::modelFixture, sp.info.folder + "/gsigeo2011_ver2.asc");
    sp.info.exeFolder = folder.path();
    EXPECT_FALSE(open().Command1->isEnabled());
    // a program of the user's own in the program folder is taken first
    writeBytes(sp.info.folder + "/gsigeome_asc", "#!/bin/sh\n");
    std::filesystem::permissions(sp.info.folder + "/gsigeome_asc", std::filesystem::perms::owner_all);
    delete window;
    EXPECT_TRUE(open().Command1->isEnabled());
    EXPECT_EQ(window->geoidProgram(), sp.info.folder + "/gsigeome_asc");
}

TEST_F(GeoidToolTest, RegisterCorrectDeleteAndClickKeepTheRowLayout)
{
    frmG& w = open();
    registerPoint(w, "9999", "あいうえおかきくけ", "350100", "1390130");
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(rt::utf8ToCp932(rows(w)[0]).size(), 67u);
    EXPECT_EQ(w.Text4[0]->text(), "1") << "after 9999 comes 1";
    EXPECT_EQ(w.Text4[1]->text(), "");

    // the name box takes at most 18 CP932 bytes
    w.Text4[1]->setFocus();
    w.Text4[1]->clear();
    for (QChar c : QString("あいうえおかきくけこ")) {
        w.Text4[1]->insert(c);
        emit w.Text4[1]->textEdited(w.Text4[1]->text());
    }
    EXPECT_EQ(w.Text4[1]->text(), "あいうえおかきくけ");

    // a click puts the row back; a computed row shows its height
    w.List1->setCurrentRow(0);
    emit w.List1->itemClicked(w.List1->item(0));
    EXPECT_EQ(w.Text4[0]->text(), "9999");
    EXPECT_EQ(w.Text4[1]->text(), "あいうえおかきくけ");
    EXPECT_EQ(w.Text4[2]->text(), "350100.0000");
    EXPECT_EQ(w.Text4[4]->text(), "");

    // correct with an empty longitude: the question, then the focus there and nothing changed
    w.Text4[3]->clear();
    sp.answerNext(MsgResult::Ok);
    w.Command5->click();
    EXPECT_EQ(sp.boxes.back().text, "訂正してもよろしいですか？");
    EXPECT_EQ(sp.boxes.back().title, "訂正");
    EXPECT_EQ(QApplication::focusWidget(), w.Text4[3]);
    EXPECT_EQ(rt::utf8ToCp932(rows(w)[0]).substr(0, 4), "9999");

    // a row shorter than 49 characters is not put back
    w.List1->addItem("short row");
    w.List1->setCurrentRow(1);
    emit w.List1->itemClicked(w.List1->item(1));
    EXPECT_EQ(w.Text4[0]->text(), "9999");

    sp.answerNext(MsgResult::Ok);
    w.Command6->click();
    EXPECT_EQ(sp.boxes.back().title, "削除");
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.Text4[0]->text(), "1") << "9999 + 1";
    sp.answerNext(MsgResult::Ok);
    w.Command2->click();
    EXPECT_EQ(sp.boxes.back().text, "リストボックスを初期化します。よろしいですか？");
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(GeoidToolTest, AFileRunShowsTheHeightsTheAverageAndCopiesTheResult)
{
    writePoints("350100 1390130 A\r\nbad line\r\n350030 1390045 B\r\n");
    frmG& w = open();
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);  // start
    sp.answerNext(MsgResult::Ok);  // created
    fileRun(w);
    ASSERT_EQ(sp.startedProcesses.size(), 1u);
    EXPECT_EQ(sp.startedProcesses[0].program, sp.info.exeFolder + "/tolv-geoid");
    EXPECT_EQ(sp.startedProcesses[0].arguments, (std::vector<std::string>{"temp", "geoid.txt", "gsigeo2011_ver2.asc"}));
    EXPECT_EQ(sp.startedProcesses[0].folder, core::sessionFolderOf(core::workFolder).value_or("none"));
    EXPECT_EQ(sentTemp, pointA + "\r\n" + pointB + "\r\n");
    const std::vector<std::string> expected = {pointA + "        14.0000", pointB + "        11.7500",
                                               std::string(67, '-'),
                                               std::string(43, ' ') + "平均ジオイド高 = 12.8750"};
    EXPECT_EQ(rows(w), expected);
    ASSERT_GE(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[0].text, "計算を開始してよろしいですか？");
    EXPECT_EQ(sp.boxes[1].text, "「" + core::workFolder + "」に「geoid.txt」を作成しました。");
    EXPECT_EQ(sp.boxes[1].title, core::appTitle);
    EXPECT_EQ(readBytes(folder.file("work/geoid.txt")), pointA + "        14.0000\r\n" + pointB + "        11.7500\r\n");
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/temp"));
    EXPECT_FALSE(std::filesystem::exists(core::workFilePath("temp")));
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/geoid.txt"));
    EXPECT_EQ(w.Text4[0]->text(), "1") << "the last row starts with blanks";
    EXPECT_TRUE(sp.dialogs.at(0).filter.find("TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in") != std::string::npos);
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(GeoidToolTest, AFailedProgramLeavesTheListAndTheOldResult)
{
    writePoints("350100 1390130 A\r\n350030 1390045 B\r\n");
    const std::string old = "old result\r\n";
    struct Case {
        const char* what;
        Program program;
        std::string reason;
    };
    Program exit1;
    exit1.exitCode = 1;
    exit1.errorOutput = "model unreadable\nsecond line\n";
    Program nothing;
    Program zero;
    zero.run = [](const Started& s) { writeBytes(s.folder + "/" + s.arguments[1], ""); };
    Program one;
    one.run = [](const Started& s) { writeBytes(s.folder + "/" + s.arguments[1], pointA + "        14.0000\r\n"); };
    Program noStart;
    noStart.failsToStart = true;
    const Case cases[] = {
        {"exit 1", exit1, "model unreadable"},
        {"no output", nothing, "結果ファイル「" + core::workFilePath("geoid.txt") + "」が作成されませんでした。"},
        {"zero lines", zero, "結果ファイルの行数 0 が入力の行数 2 と一致しません。"},
        {"one line for two", one, "結果ファイルの行数 1 が入力の行数 2 と一致しません。"},
        {"no start", noStart, "「" + sp.info.exeFolder + "/tolv-geoid」を起動できませんでした。 No such file or directory"},
    };
    frmG& w = open();
    registerPoint(w, "5", "kept", "350000", "1390000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(folder.file("work/geoid.txt"), old);
        sp.boxes.clear();
        sp.scriptProgram(c.program);
        sp.answerNext(MsgResult::Ok);  // overwrite
        sp.answerNext(MsgResult::Ok);  // failure
        fileRun(w);
        ASSERT_EQ(sp.boxes.size(), 2u);
        EXPECT_EQ(sp.boxes[0].text, "「" + core::workFolder + "」に同名のﾌｧｲﾙがあります。\r\n上書きされますが、よろしいですか？");
        EXPECT_EQ(sp.boxes[1].text, "ジオイド高の計算に失敗しました。\r\n" + c.reason);
        EXPECT_EQ(sp.boxes[1].title, okTitle);
        EXPECT_EQ(w.List1->count(), 1);
        EXPECT_EQ(readBytes(folder.file("work/geoid.txt")), old);
        EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/temp"));
        EXPECT_FALSE(std::filesystem::exists(core::workFilePath("temp")));
        EXPECT_TRUE(w.Command4->isEnabled());
    }
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(GeoidToolTest, AListRunSendsOnlyPointRowsAndA999RowSuppressesTheAverage)
{
    frmG& w = open();
    registerPoint(w, "1", "A", "350100", "1390130");
    registerPoint(w, "2", "B", "350030", "1390045");
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    w.Command7->click();
    ASSERT_EQ(w.List1->count(), 4) << "two points and the average rows";

    registerPoint(w, "3", "C", "340000", "1390000");  // outside the model
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);  // overwrite
    sp.answerNext(MsgResult::Ok);  // created
    w.Command7->click();
    EXPECT_EQ(sentTemp, pointA + "\r\n" + pointB + "\r\n" + "   3                 C    340000.0000   1390000.0000\r\n");
    ASSERT_EQ(w.List1->count(), 3) << "no average rows after a 999.0000 row";
    EXPECT_EQ(rows(w)[2].substr(52), "       999.0000");
    EXPECT_EQ(w.Text4[0]->text(), "4");
    EXPECT_TRUE(sp.scriptDone());
}

// A list run that cannot write "temp" into the session's work-file folder says why and starts nothing.
TEST_F(GeoidToolTest, AListRunThatCannotWriteItsInputSaysWhy)
{
    const std::string work = core::workFolder;
    struct Case {
        const char* what;
        std::string text;
        platform::MsgIcon icon;
    };
    const Case cases[] = {
        {"full disk", "ﾃﾞｨｽｸの空き容量が不足しています。処理を中止します。", platform::MsgIcon::None},
        {"temp taken by a folder", rt::errorDescription(75) + " (75)", platform::MsgIcon::Exclamation},
        {"work folder gone", core::workFolderMissingMessage(work), platform::MsgIcon::None},
    };
    frmG& w = open();
    registerPoint(w, "1", "A", "350100", "1390130");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        const std::string what = c.what;
        if (what == "full disk") {
            testing_support::FileSizeLimit limit(10);
            ASSERT_TRUE(limit.ok());
            w.Command7->click();
        } else if (what == "temp taken by a folder") {
            const std::string temp = core::workFilePath("temp");
            std::filesystem::create_directories(temp);
            w.Command7->click();
            std::filesystem::remove(temp);
        } else {
            std::filesystem::remove_all(work);
            w.Command7->click();
        }
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.text);
        EXPECT_EQ(sp.boxes[0].icon, c.icon);
        EXPECT_EQ(sp.boxes[0].title, core::appTitle);
        EXPECT_TRUE(sp.startedProcesses.empty());
        EXPECT_EQ(w.List1->count(), 1);
    }
    EXPECT_TRUE(sp.scriptDone());
}

// In the session's work-file folders the runs replace and remove the work files (the program's output
// bears the result's name) and the exit removes whatever lies under their names: a result the run would
// write there, through a work folder that is (or lies inside) one of them, could be lost. Neither run
// starts then, and nothing is written there.
TEST_F(GeoidToolTest, AResultThatWouldLieInASessionFolderIsRefused)
{
    writePoints("350100 1390130 A\r\n");
    const std::string session = std::filesystem::path(core::workFilePath("temp")).parent_path().string();
    std::filesystem::create_directories(session + "/inner");
    frmG& w = open();
    registerPoint(w, "1", "A", "350100", "1390130");
    for (const std::string& work : {session, session + "/inner"}) {
        for (const bool fileRunChosen : {true, false}) {
            SCOPED_TRACE(work + (fileRunChosen ? ", file run" : ", list run"));
            core::workFolder = work;
            sp.boxes.clear();
            sp.answerNext(MsgResult::Ok);
            (fileRunChosen ? w.Command1 : w.Command7)->click();
            ASSERT_EQ(sp.boxes.size(), 1u);
            EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。");
            EXPECT_EQ(sp.boxes[0].title, okTitle) << "titled as the tool's other refusals of a name";
            EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Exclamation);
            EXPECT_TRUE(sp.startedProcesses.empty());
            EXPECT_FALSE(std::filesystem::exists(work + "/geoid.txt"));
            EXPECT_EQ(namesIn(work), work == session ? std::vector<std::string>{"inner"} : std::vector<std::string>{})
                << "nothing written, no folder made";
            EXPECT_EQ(w.List1->count(), 1);
            EXPECT_TRUE(w.Command1->isEnabled() && w.Command7->isEnabled()) << "the window is usable again";
        }
    }
    // back in an ordinary work folder the run goes on as ever
    core::workFolder = folder.file("work");
    sp.boxes.clear();
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    fileRun(w);
    EXPECT_EQ(sp.boxes.back().text, "「" + core::workFolder + "」に「geoid.txt」を作成しました。");
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(GeoidToolTest, TheListShowsTheFirst32000LinesOfAnOutput)
{
    std::string points;
    for (int k = 0; k < 32001; ++k) points += "350100 1390130 A\n";
    writePoints(points);
    frmG& w = open();
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    fileRun(w);
    EXPECT_EQ(w.List1->count(), 32002);
    EXPECT_EQ(rows(w).back(), std::string(43, ' ') + "平均ジオイド高 = 14.0000");
    EXPECT_EQ(readBytes(folder.file("work/geoid.txt")).size(), 32001u * 69);
}

TEST_F(GeoidToolTest, TheProgramsInputFileIsRefusedAsTheInput)
{
    // the run writes the program's input as "temp" of its work-file folder, emptying it before it reads
    const std::string temp = core::workFilePath("temp");
    writeBytes(temp, "350100 1390130 A\r\n");
    frmG& w = open();
    sp.chooseNextFile(temp);
    sp.answerNext(MsgResult::Ok);
    w.Command1->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙは読み込めません。\r\n別のﾌｧｲﾙを指定してください。");
    EXPECT_TRUE(sp.startedProcesses.empty());
    EXPECT_EQ(readBytes(temp), "350100 1390130 A\r\n");
    EXPECT_TRUE(w.Command1->isEnabled());
    std::filesystem::remove(temp);
}

TEST_F(GeoidToolTest, ACancelledOpenRunsNothingAndEmptiesTheEntryBoxes)
{
    writePoints("350100 1390130 A\r\n");
    frmG& w = open();
    w.Text4[1]->setText("B");
    w.Text4[2]->setText("350030");
    const std::vector<std::string> before = namesIn(sp.info.folder);
    sp.chooseNextFile(std::nullopt);
    w.Command1->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(sp.startedProcesses.empty());
    EXPECT_EQ(namesIn(sp.info.folder), before);
    EXPECT_EQ(w.Text4[0]->text(), "1");
    EXPECT_TRUE(w.Text4[1]->text().isEmpty() && w.Text4[2]->text().isEmpty());
    EXPECT_TRUE(w.Command1->isEnabled());
}

TEST_F(GeoidToolTest, WithTheWorkFolderInTheProgramFolderNothingIsCopied)
{
    core::workFolder = sp.info.folder;
    writePoints("350100 1390130 A\r\n");
    writeBytes(sp.info.folder + "/geoid.txt", "old\r\n");
    frmG& w = open();
    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    fileRun(w);
    EXPECT_EQ(sp.boxes.back().text, "「" + sp.info.folder + "」に「geoid.txt」を作成しました。");
    EXPECT_EQ(readBytes(sp.info.folder + "/geoid.txt"), pointA + "        14.0000\r\n");
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/geoid.txt.old"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("work/geoid.txt")));
}

TEST_F(GeoidToolTest, AFailedRunUnderTheLongestNameLeavesTheOldResultWhole)
{
    // a result name with no room for a longer name beside it: the program writes its output under that
    // name in the session's folder, and a failed run neither crashes nor touches the old result
    core::workFolder = sp.info.folder;
    const std::string name(246, 'x');
    const std::string old = sp.info.folder + "/" + name + ".txt";
    writePoints("350100 1390130 A\r\n");
    writeBytes(old, "old\r\n");
    frmG& w = open();
    w.Text1->setText(QString::fromStdString(name));
    const std::vector<std::string> before = namesIn(sp.info.folder);
    Program p;
    p.run = [&](const Started& started) { writeBytes(started.folder + "/" + name + ".txt", "partial"); };
    p.exitCode = 1;
    p.errorOutput = "broken";
    sp.scriptProgram(p);
    sp.answerNext(MsgResult::Ok);  // overwrite
    sp.answerNext(MsgResult::Ok);  // the failure
    fileRun(w);
    ASSERT_EQ(sp.startedProcesses.size(), 1u);
    ASSERT_FALSE(sp.boxes.empty());
    EXPECT_EQ(sp.boxes.back().text.rfind("ジオイド高の計算に失敗しました。", 0), 0u) << sp.boxes.back().text;
    EXPECT_EQ(readBytes(old), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/temp"));
    EXPECT_FALSE(std::filesystem::exists(core::workFilePath("temp")));
    const std::string session = core::sessionFolderOf(core::workFolder).value_or("none");
    std::vector<std::string> after = before;
    after.push_back(std::filesystem::path(session).filename().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(namesIn(sp.info.folder), after) << "nothing left behind but the session's folder";
    EXPECT_EQ(namesIn(session), std::vector<std::string>{}) << "the session's work files gone";
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_TRUE(sp.scriptDone());
}

// A run replaces or deletes no file it did not make. The program runs in the session's work-file folder
// and writes its output there, never over a file of that name in the program folder; the new result takes
// the old one's place in the work folder only when it is sound. The user's "geoid.txt.old", a file of the
// pattern of a set-aside name and the user's own "temp" stay as they are.
TEST_F(GeoidToolTest, ARunLeavesEveryFileItDidNotMakeAsItWas)
{
    enum End { Succeeds, Fails, ClosedDuringRun };
    struct Case {
        const char* what;
        bool oneFolder;
        End end;
        std::string programResult;  // the program folder's geoid.txt afterwards
        std::string workResult;     // the work folder's, when it is another folder ("" none)
    };
    const std::string computed = pointA + "        14.0000\r\n";
    const Case cases[] = {
        {"one folder, the program succeeds", true, Succeeds, computed, ""},
        {"one folder, the program fails", true, Fails, "old\r\n", ""},
        {"one folder, the window closed during the run", true, ClosedDuringRun, "old\r\n", ""},
        {"another work folder, the program succeeds", false, Succeeds, "old\r\n", computed},
        {"another work folder, the program fails", false, Fails, "old\r\n", ""},
    };
    const std::string program = sp.info.folder;
    writePoints("350100 1390130 A\r\n");
    writeBytes(program + "/geoid.txt.old", "the user's own\r\n");
    writeBytes(program + "/geoid.txt.bak-Zz9Zz9", "kept by a killed run\r\n");
    writeBytes(program + "/temp", "the user's own temp\r\n");
    const auto ownNames = [](const std::string& dir) {
        std::vector<std::string> names;
        for (const std::string& n : namesIn(dir))
            if (n.rfind(core::sessionFolderPrefix, 0) != 0) names.push_back(n);
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::workFolder = c.oneFolder ? program : folder.file("work");
        std::filesystem::remove(folder.file("work/geoid.txt"));
        writeBytes(program + "/geoid.txt", "old\r\n");
        const testing_support::UsersFilesOfWorkFileNames mine(core::workFolder);
        const std::vector<std::string> before = ownNames(program);

        std::vector<std::string> newWhileRunning;
        std::string runFolder;
        Program p = computing();
        const auto compute = p.run;
        p.run = [&, compute](const Started& started) {
            runFolder = started.folder;
            for (const std::string& n : ownNames(program))
                if (std::find(before.begin(), before.end(), n) == before.end()) newWhileRunning.push_back(n);
            if (c.end == Succeeds) compute(started);
            else writeBytes(started.folder + "/geoid.txt", "partial");
        };
        p.exitCode = c.end == Fails ? 1 : 0;
        p.errorOutput = c.end == Fails ? "broken" : "";
        p.runsUntilKilled = c.end == ClosedDuringRun;
        sp.scriptProgram(p);
        sp.answerNext(MsgResult::Ok);  // start or overwrite
        if (c.end == ClosedDuringRun) {
            sp.answerNext(MsgResult::Yes);
            sp.onPump = [&] {
                if (sp.pumpCount == 3 && window) window->close();
            };
        } else {
            sp.answerNext(MsgResult::Ok);  // created or failed
        }
        sp.pumpCount = 0;
        fileRun(open());
        sp.onPump = nullptr;
        QApplication::processEvents();
        delete window;
        EXPECT_TRUE(sp.scriptDone());

        EXPECT_TRUE(newWhileRunning.empty());
        EXPECT_EQ(std::filesystem::path(runFolder).parent_path(), std::filesystem::path(core::workFolder));
        EXPECT_FALSE(std::filesystem::exists(runFolder + "/geoid.txt"));
        EXPECT_EQ(ownNames(program), before);
        EXPECT_EQ(readBytes(program + "/temp"), "the user's own temp\r\n");
        EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
        EXPECT_EQ(readBytes(program + "/geoid.txt"), c.programResult);
        EXPECT_EQ(readBytes(program + "/geoid.txt.old"), "the user's own\r\n");
        EXPECT_EQ(readBytes(program + "/geoid.txt.bak-Zz9Zz9"), "kept by a killed run\r\n");
        if (!c.oneFolder) {
            EXPECT_EQ(std::filesystem::exists(folder.file("work/geoid.txt")), !c.workResult.empty());
            EXPECT_EQ(readBytes(folder.file("work/geoid.txt")), c.workResult);
        }
    }
}

TEST_F(GeoidToolTest, TheCloseBoxDuringARunKillsTheProgramAndCloses)
{
    writePoints("350100 1390130 A\r\n");
    frmG& w = open();
    Program endless;
    endless.runsUntilKilled = true;
    sp.scriptProgram(endless);
    sp.answerNext(MsgResult::Ok);   // start
    sp.answerNext(MsgResult::Yes);  // close
    bool busySeen = false;
    sp.onPump = [&] {
        if (sp.pumpCount == 3) {
            busySeen = !w.Command1->isEnabled() && !w.Command7->isEnabled() && !w.Text4[1]->isEnabled();
            w.close();
        }
    };
    fileRun(w);
    sp.onPump = nullptr;
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(sp.killedProcesses.size(), 1u);
    EXPECT_EQ(sp.boxes.back().text, "終了してもよろしいですか？");
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/temp"));
    EXPECT_FALSE(std::filesystem::exists(core::workFilePath("temp")));
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "closed";
    EXPECT_EQ(host.shown, 1);
}

TEST_F(GeoidToolTest, NamesThatWouldBePathsAreRefusedBeforeAnything)
{
    frmG& w = open();
    registerPoint(w, "1", "A", "350100", "1390130");
    w.Text1->setText("../geoid");
    sp.answerNext(MsgResult::Ok);
    w.Command7->click();
    EXPECT_EQ(sp.boxes.back().text, "ファイル名に「/」「\\」は使えません。");
    EXPECT_EQ(sp.boxes.back().title, okTitle);
    EXPECT_TRUE(sp.startedProcesses.empty());
}

// The program writes "temp" and the result name with ".txt" where it reads the model: a model of either
// name would be written over. Such names are refused before anything runs, and the model stays whole.
TEST_F(GeoidToolTest, AModelOfTheInputOrOutputNameIsRefusedAndStaysWhole)
{
    struct Case {
        const char* model;
        const char* result;
    };
    const Case cases[] = {{"geoid.txt", "geoid"}, {"GEOID.TXT", "geoid"}, {"temp", "geoid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const std::string modelPath = sp.info.folder + "/" + c.model;
        writeBytes(modelPath, "the user's model\r\n");
        frmG& w = open();
        w.Text1->setText(c.result);
        w.Text2->setText(c.model);
        registerPoint(w, "1", "A", "350100", "1390130");
        sp.boxes.clear();
        // no program is scripted: a start fails the test
        sp.answerNext(MsgResult::Ok);
        w.Command7->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "ジオイドモデルと同じ名前のファイルは作成できません。");
        EXPECT_EQ(sp.boxes[0].title, okTitle);
        EXPECT_TRUE(sp.startedProcesses.empty());
        EXPECT_EQ(readBytes(modelPath), "the user's model\r\n");
        delete window;
        std::filesystem::remove(modelPath);
    }
}

TEST_F(GeoidToolTest, TheRealStandInComputesAFileRunWithBlanksInTheNames)
{
    platform::qt::QtPlatform qt(QString::fromStdString(folder.file("settings")));
    sp.processPlatform = &qt;
    std::filesystem::rename(sp.info.folder + "/gsigeo2011_ver2.asc", sp.info.folder + "/my model.asc");
    writePoints("350100 1390130 A\r\n350030 1390045 B\r\n");
    frmG& w = open();
    w.Text2->setText("my model.asc");
    w.Text1->setText("result; $(touch x)");
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    sp.chooseNextFile(folder.file("points.txt"));
    w.runGeoidFile();
    EXPECT_EQ(sp.boxes.back().text, "「" + core::workFolder + "」に「result; $(touch x).txt」を作成しました。");
    EXPECT_EQ(rows(w).size(), 4u);
    EXPECT_EQ(readBytes(folder.file("work/result; $(touch x).txt")),
              pointA + "        14.0000\r\n" + pointB + "        11.7500\r\n");
    EXPECT_FALSE(std::filesystem::exists(sp.info.folder + "/x"));
}

// A work folder on a FAT file system (the USB stick survey data travels on), where no link can be made
// and no permission set: the real stand-in computes there what it computes in any other folder, and the
// session's folder on the stick keeps nothing of the run.
TEST_F(GeoidToolTest, AWorkFolderOnFatGetsTheResultOfAnyOtherFolder)
{
    const testing_support::FatMount fat(folder.path());
    if (!fat.mounted()) GTEST_SKIP() << fat.why();
    platform::qt::QtPlatform qt(QString::fromStdString(folder.file("settings")));
    sp.processPlatform = &qt;
    writePoints("350100 1390130 A\r\n350030 1390045 B\r\n");
    std::vector<std::string> results;
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> sessions;
    for (const std::string& work : {folder.file("work"), fat.folder()}) {
        SCOPED_TRACE(work);
        core::workFolder = work;
        frmG& w = open();
        sp.answerNext(MsgResult::Ok);  // start
        sp.answerNext(MsgResult::Ok);  // created
        sp.chooseNextFile(folder.file("points.txt"));
        w.runGeoidFile();
        EXPECT_EQ(sp.boxes.back().text, "「" + work + "」に「geoid.txt」を作成しました。");
        results.push_back(readBytes(work + "/geoid.txt"));
        shown.push_back(rows(w));
        EXPECT_EQ(namesIn(core::sessionFolderOf(work).value_or(work + "/none")), std::vector<std::string>{});
        sessions.push_back(core::sessionFolderOf(work).value_or(work + "/none"));
        delete window;
    }
    // the exit finds nothing but what the runs wrote, and takes the folders away, on the stick as anywhere
    core::removeSessionFolders();
    for (const std::string& session : sessions) EXPECT_FALSE(std::filesystem::exists(session)) << session;
    EXPECT_EQ(results[0], pointA + "        14.0000\r\n" + pointB + "        11.7500\r\n");
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(readBytes(sp.info.folder + "/gsigeo2011_ver2.asc"), readBytes(geoid_testing::modelFixture));
    EXPECT_TRUE(sp.scriptDone());
}

// Where no link can be made, the model reaches the program as a copy of its bytes in the session's folder:
// the copy takes no permissions along, which such a file system refuses. Each run works as anywhere else
// and takes its copy away; the user's model stays as it was.
TEST_F(GeoidToolTest, WithoutLinksTheModelIsCopiedByItsBytesAndTheRunWorks)
{
    writePoints("350100 1390130 A\r\n350030 1390045 B\r\n");
    frmG& w = open();
    const testing_support::RefusedLinksAndPermissions fat;
    for (int run = 1; run <= 2; ++run) {  // the second run finds the folder of the first
        SCOPED_TRACE(run);
        bool copy = false;
        std::string modelSeen;
        Program p = computing();
        const auto compute = p.run;
        p.run = [&, compute](const Started& started) {
            const std::string model = started.folder + "/gsigeo2011_ver2.asc";
            copy = std::filesystem::is_regular_file(std::filesystem::symlink_status(model));
            modelSeen = readBytes(model);
            compute(started);
        };
        sp.scriptProgram(p);
        sp.answerNext(MsgResult::Ok);  // start or overwrite
        sp.answerNext(MsgResult::Ok);  // created
        fileRun(w);
        EXPECT_TRUE(copy);
        EXPECT_EQ(modelSeen, readBytes(geoid_testing::modelFixture));
        EXPECT_EQ(sp.boxes.back().text, "「" + core::workFolder + "」に「geoid.txt」を作成しました。");
        EXPECT_EQ(readBytes(folder.file("work/geoid.txt")), pointA + "        14.0000\r\n" + pointB + "        11.7500\r\n");
        EXPECT_EQ(namesIn(core::sessionFolderOf(core::workFolder).value_or(folder.file("none"))),
                  std::vector<std::string>{});
        EXPECT_TRUE(sp.scriptDone());
    }
    EXPECT_EQ(readBytes(sp.info.folder + "/gsigeo2011_ver2.asc"), readBytes(geoid_testing::modelFixture));
}

// A copy of the model that cannot be finished (here the disk fills) leaves no part of it behind: the run
// says so as for any full disk and starts nothing, and the next run, with room again, works.
TEST_F(GeoidToolTest, AModelCopyThatFailsLeavesNothingAndTheNextRunWorks)
{
    frmG& w = open();
    registerPoint(w, "1", "A", "350100", "1390130");
    const testing_support::RefusedLinksAndPermissions fat;
    {
        const testing_support::FileSizeLimit full(100);  // "temp" fits, the model does not
        ASSERT_TRUE(full.ok());
        sp.answerNext(MsgResult::Ok);  // start
        sp.answerNext(MsgResult::Ok);  // the disk
        w.Command7->click();
    }
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, "ﾃﾞｨｽｸの空き容量が不足しています。処理を中止します。");
    EXPECT_TRUE(sp.startedProcesses.empty());
    EXPECT_EQ(namesIn(core::sessionFolderOf(core::workFolder).value_or(folder.file("none"))),
              std::vector<std::string>{});
    EXPECT_EQ(rows(w), std::vector<std::string>{pointA + std::string(15, ' ')});
    EXPECT_TRUE(w.Command7->isEnabled());

    sp.scriptProgram(computing());
    sp.answerNext(MsgResult::Ok);  // start
    sp.answerNext(MsgResult::Ok);  // created
    w.Command7->click();
    EXPECT_EQ(sp.boxes.back().text, "「" + core::workFolder + "」に「geoid.txt」を作成しました。");
    ASSERT_EQ(w.List1->count(), 3) << "the point and the average rows";
    EXPECT_EQ(rows(w)[0], pointA + "        14.0000");
    EXPECT_TRUE(sp.scriptDone());
}

// An error that none of the run's handlers catches (the memory running out, say) ends at the event loop's
// last resort, which shows it. The run still leaves the tool as a failed run leaves it: the program
// stopped, the run's files gone from the session's folder, the window free, the hourglass gone, the list
// and the boxes as after a failure; and the next run works. So does an error as the run sets the window
// up, before any program starts.
TEST_F(GeoidToolTest, AnErrorThatEscapesARunLeavesTheToolAsAFailedRunDoes)
{
    enum class Failure { ProgramFails, AsItStarts, WhileWaiting, AsTheHourglassComes };
    struct Case {
        const char* what;
        Failure failure;  // only ProgramFails is handled by the run
        bool fileRun;     // else the list run
    };
    const Case cases[] = {
        {"the program fails, which the run handles", Failure::ProgramFails, false},
        {"the memory runs out as the program starts", Failure::AsItStarts, false},
        {"the memory runs out while the tool waits for the program", Failure::WhileWaiting, false},
        {"the memory runs out as the list run turns the hourglass on", Failure::AsTheHourglassComes, false},
        {"the memory runs out as the file run turns the hourglass on", Failure::AsTheHourglassComes, true},
    };
    writePoints("350100 1390130 A\r\n");
    frmG& w = open();
    const auto state = [&] {
        std::string text;
        for (QWidget* control : std::initializer_list<QWidget*>{w.Text1, w.Text2, w.Command1, w.Command2, w.Command3,
                                                                w.Command4, w.Command5, w.Command6, w.Command7,
                                                                w.Command8, w.List1, w.Text4[1]})
            text += control->isEnabled() ? "1" : "0";
        text += std::string(" busy ") + (w.isBusy() ? "1" : "0") + " hourglass " + (sp.busy ? "1" : "0");
        text += " number " + w.Text4[0]->text().toStdString();
        for (const std::string& n : namesIn(core::sessionFolderOf(core::workFolder).value_or(folder.file("none"))))
            text += " " + n;
        return text;
    };
    std::string failed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.List1->clear();
        registerPoint(w, "1", "A", "350100", "1390130");
        sp.boxes.clear();
        sp.killedProcesses.clear();
        Program p;
        switch (c.failure) {
        case Failure::ProgramFails:
            p.exitCode = 1;
            p.errorOutput = "broken";
            break;
        case Failure::AsItStarts:
            p.run = [](const Started&) { throw std::bad_alloc(); };
            break;
        case Failure::WhileWaiting:
            p.runsUntilKilled = true;
            sp.pumpCount = 0;
            sp.onPump = [&] {
                if (sp.pumpCount == 2) throw std::bad_alloc();
            };
            break;
        case Failure::AsTheHourglassComes:
            sp.onBusyCursor = [](bool on) {
                if (on) throw std::bad_alloc();
            };
            break;
        }
        if (c.failure != Failure::AsTheHourglassComes) sp.scriptProgram(p);
        if (c.fileRun) sp.chooseNextFile(folder.file("points.txt"));
        sp.answerNext(MsgResult::Ok);  // start or overwrite
        sp.answerNext(MsgResult::Ok);  // the failure, or the last resort's box
        ui_test::clickThroughTheEventLoop(c.fileRun ? w.Command1 : w.Command7);
        sp.onPump = nullptr;
        sp.onBusyCursor = nullptr;
        EXPECT_TRUE(sp.scriptDone());
        ASSERT_EQ(sp.boxes.size(), 2u);
        if (c.failure != Failure::ProgramFails) {
            EXPECT_EQ(sp.boxes[1].text, std::bad_alloc().what());
        }
        EXPECT_EQ(sp.killedProcesses.size(), c.failure == Failure::WhileWaiting ? 1u : 0u)
            << "a program still running is stopped";
        EXPECT_EQ(rows(w), std::vector<std::string>{pointA + std::string(15, ' ')});
        if (failed.empty()) {
            failed = state();
            EXPECT_EQ(failed, "111111111111 busy 0 hourglass 0 number 2");
        }
        EXPECT_EQ(state(), failed);

        sp.scriptProgram(computing());
        sp.answerNext(MsgResult::Ok);  // start or overwrite
        sp.answerNext(MsgResult::Ok);  // created
        w.Command7->click();
        EXPECT_EQ(rows(w).at(0), pointA + "        14.0000") << "the next run works";
        EXPECT_TRUE(sp.scriptDone());
    }

    // the close box answered Yes during the run, then the error: the window closes as it would have
    sp.boxes.clear();
    sp.killedProcesses.clear();
    Program endless;
    endless.runsUntilKilled = true;
    sp.scriptProgram(endless);
    sp.answerNext(MsgResult::Ok);   // overwrite
    sp.answerNext(MsgResult::Yes);  // close
    sp.answerNext(MsgResult::Ok);   // the last resort's box
    sp.pumpCount = 0;
    sp.onPump = [&] {
        if (sp.pumpCount != 2) return;
        w.close();
        throw std::bad_alloc();
    };
    ui_test::clickThroughTheEventLoop(w.Command7);
    sp.onPump = nullptr;
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_FALSE(sp.killedProcesses.empty());
    EXPECT_FALSE(sp.busy);
    EXPECT_EQ(namesIn(core::sessionFolderOf(core::workFolder).value_or(folder.file("none"))),
              std::vector<std::string>{});
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull()) << "closed";
    EXPECT_EQ(host.shown, 1);
}

TEST_F(GeoidToolTest, PrintingPutsTheHeaderOnEveryPageOf70Rows)
{
    frmG& w = open();
    for (int k = 1; k <= 71; ++k) w.List1->addItem(QString("%1 row").arg(k, 4));
    sp.recordingPrinter.pageWidth = 196.9;  // A4 portrait
    sp.recordingPrinter.pageHeight = 284.0;
    sp.recordingPrinter.lineHeight = 3.9;   // 10 pt
    sp.choosePrinterNext(platform::cdlPortrait);
    w.Command8->click();
    const auto& texts = sp.recordingPrinter.texts;
    ASSERT_EQ(texts.size(), 73u);
    EXPECT_EQ(texts[0].text, "番号        点名            緯 度          経 度        ジオイド高（m）");
    EXPECT_EQ(texts[0].x, 20);
    EXPECT_EQ(texts[0].top, 15);
    EXPECT_EQ(texts[71].page, 2);
    EXPECT_EQ(texts[71].text, texts[0].text);
    EXPECT_EQ(texts[72].text, "  71 row");
    EXPECT_TRUE(std::find(sp.recordingPrinter.calls.begin(), sp.recordingPrinter.calls.end(),
                          "font " + output::printFont + " 10 0") != sp.recordingPrinter.calls.end());
}

// The same 71 rows through Qt's printer into a PDF, read back with pdftotext: two pages, the header on both.
TEST_F(GeoidToolTest, PrintedPdfHasTwoPagesWithTheHeaderOnEach)
{
    if (!ui_test::popplerInstalled()) GTEST_SKIP() << "pdftotext is not installed";
    frmG& w = open();
    for (int k = 1; k <= 71; ++k) w.List1->addItem(QString("%1 row").arg(k, 4));
    const QString pdf = QString::fromStdString(folder.file("list.pdf"));
    platform::qt::QtPlatform qt(QString::fromStdString(folder.file("")));
    qt.printToPdf(pdf);
    sp.printingPlatform = &qt;
    sp.choosePrinterNext(platform::cdlPortrait);
    w.Command8->click();
    sp.printingPlatform = nullptr;
    QStringList pages = ui_test::pdfText({"-layout", pdf, "-"}).split('\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) EXPECT_TRUE(page.contains("ジオイド高（m）")) << page.toStdString();
    EXPECT_TRUE(pages[0].contains("70 row"));
    EXPECT_FALSE(pages[0].contains("71 row"));
    EXPECT_TRUE(pages[1].contains("71 row"));
}

}  // namespace
