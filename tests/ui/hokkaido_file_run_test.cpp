// The Hokkaido tool's file runs in the window on the scripted platform: rows, numbers and carried records
// of SIMA and APA files, the limit, the crustal pass with a point off its grid, cancel and failures, and
// the window locked while it yields.
#include "escaped_errors.h"
#include "hokkaido_fixture.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/hokkaido/hokkaido_rows.h"
#include "tools/par_files.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using platform::MsgResult;
namespace hk = tools::hokkaido;

namespace {

class HokkaidoFileRunTest : public hokkaido_test::HokkaidoWindowFixture {
protected:
    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < tool->List1->count(); ++i) out.push_back(widgets::s(tool->List1->item(i)->text()));
        return out;
    }
    std::vector<std::string> numbers() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < tool->List2->count(); ++i) out.push_back(widgets::s(tool->List2->item(i)->text()));
        return out;
    }
    // The row the library makes of a point with the origins the run left set.
    std::string expectedRow(hk::HokkaidoTarget t, const char* name, double x, double y) const
    {
        core::batchMode = 1;
        std::string row =
            hk::convertFilePoint(t, name, x, y, {widgets::s(tool->txtXo->text()), widgets::s(tool->txtYo->text())});
        core::batchMode = 0;
        return row;
    }
    // Parameter files over northern Hokkaido: the datum file over 44°40′ to 46°, the crustal file only
    // up to 45°20′.
    void writeParFiles()
    {
        testing_support::ParFileOptions datum;
        datum.firstLat1 = 67;
        datum.firstLon1 = 42;
        datum.firstOrderColumns = 1;
        datum.records = 12800;
        testing_support::writeFileBytes(path("datum.par"), testing_support::generateParFile(datum).bytes);
        testing_support::ParFileOptions crustal = datum;
        crustal.line1 = testing_support::patchJgdLine1;
        crustal.headerLines = 16;
        crustal.records = 6400;
        testing_support::writeFileBytes(path("crustal.par"), testing_support::generateParFile(crustal).bytes);
    }
    void runFile(const std::string& file)
    {
        sp.chooseNextFile(file);
        tool->Command2->click();
    }
    // The window as it opens: settings free, no row, nothing carried.
    void expectOpenedState()
    {
        EXPECT_EQ(tool->List1->count(), 0);
        EXPECT_EQ(tool->List2->count(), 0);
        EXPECT_TRUE(core::scratchText.empty());
        for (QWidget* w : std::initializer_list<QWidget*>{tool->Frame1, tool->Frame11, tool->Command2, tool->Command5,
                                                          tool->Command6, tool->Command3, tool->Command4,
                                                          tool->Command7, tool->Command8, tool->Text1[0]})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(tool->List1->isHidden());
        EXPECT_FALSE(tool->isBusy());
        EXPECT_FALSE(sp.busy);
    }
};

const std::vector<std::string> simaCase = {
    "Z00,test,",
    "G00,03,平面直角座標系：12系",
    "A00,",
    "A01,1,P1,504545.455,211818.182,,",
    "A01,2,P2,454545.455,181818.182,0.0,",
    "A01,3,ABCDEFGHIJKLMNOPQRST,374545.455,141818.182,,",
    "A01,4,bad,374545.455,abc,,",
    "",
    "A99,",
    "D00,1,parcel,1,",
    "B01,1,P1,",
    "B01,2,P2,",
};

TEST_F(HokkaidoFileRunTest, SimaRunListsThePointsWithTheirNumbersAndCarriesTheOtherRecords)
{
    frmD& d = open();
    writeLines(path("case.sim"), simaCase);
    sp.chooseNextFile(path("case.sim"), [](const platform::CommonDialog& dialog) {
        EXPECT_EQ(dialog.dialogTitle, "座標ﾌｧｲﾙ読込");
        EXPECT_EQ(dialog.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa");
        EXPECT_EQ(dialog.filterIndex, 1);
        EXPECT_EQ(dialog.fileName, "");
    });
    d.Command2->click();

    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], expectedRow(hk::HokkaidoTarget::TokyoDatum, "P1", 504545.455, 211818.182));
    EXPECT_EQ(r[1], expectedRow(hk::HokkaidoTarget::TokyoDatum, "P2", 454545.455, 181818.182));
    // the false origin of 道庁座標 中部原点 in zone 13 by PROJ: X 113035.4279, Y -157282.0514
    EXPECT_EQ(r[1].substr(r[1].find(',') + 35), "113035.42785464 ,-157282.05142070");
    // the name field cut at its 16th byte
    EXPECT_EQ(r[2].substr(0, 17), "ABCDEFGHIJKLMNOP,");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(core::scratchText, "\r\n\r\nD00,1,parcel,1,\r\nB01,1,P1,\r\nB01,2,P2,");
    EXPECT_TRUE(sp.boxes.empty());

    EXPECT_EQ(d.Label1[1]->text(), "道庁座標→日本測地系の変換をしています....");
    EXPECT_FALSE(d.List1->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{d.Text1[0], d.Text1[1], d.Text1[2], d.Command3, d.Command4,
                                                      d.Command7, d.Command8})
        EXPECT_TRUE(w->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{d.Frame1, d.Frame11, d.Command1, d.Command2, d.Command5, d.Command6})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(d.isBusy());
    EXPECT_FALSE(sp.busy);
    EXPECT_TRUE(window->Frame11->isHidden());
    EXPECT_FALSE(core::runStopped);
}

TEST_F(HokkaidoFileRunTest, ApaPointsAreNumberedByTheirOrdinalAndCarryNothing)
{
    frmD& d = open();
    d.Option1[3]->click();  // zone coordinates to old ones
    writeLines(path("points.APA"), {"H,head", "G,A1,100000.0,20000.0", "G,A2,x,1", "G,A3,100010.0,20010.0"});
    runFile(path("points.APA"));
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1], expectedRow(hk::HokkaidoTarget::OldHokkaido, "A3", 100010.0, 20010.0));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(core::scratchText.empty());
    EXPECT_EQ(d.Label1[1]->text(), "日本測地系→道庁座標の変換をしています....");
}

// Names in double-byte characters: the file's CP932 bytes become the same characters in the row, padded to
// 16 bytes, and the SIMA save writes them back unchanged.
TEST_F(HokkaidoFileRunTest, DoubleByteNamesKeepTheirCharacters)
{
    frmD& d = open();
    writeLines(path("names.sim"),
               {"A00,", "A01,1,境界点１,504545.455,211818.182,,", "A01,2,ＡＢＣＤＥＦＧＨＩ,454545.455,181818.182,,", "A99,"});
    runFile(path("names.sim"));
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].substr(0, r[0].find(',')), "境界点１        ");
    EXPECT_EQ(r[1].substr(0, r[1].find(',')), "ＡＢＣＤＥＦＧＨ");
    EXPECT_EQ(r[0].substr(r[0].find(',')),
              expectedRow(hk::HokkaidoTarget::TokyoDatum, "P", 504545.455, 211818.182).substr(16));

    sp.chooseNextFile(path("out.sim"));
    d.Command3->click();
    std::string saved;
    rt::TextFileReader in(path("out.sim"));
    std::string line;
    while (in.readLine(line)) saved += line + "\n";
    EXPECT_NE(saved.find("A01,1,境界点１,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("A01,2,ＡＢＣＤＥＦＧＨ,"), std::string::npos) << saved;
}

TEST_F(HokkaidoFileRunTest, TheLimitEndsTheRunAfter32000Points)
{
    frmD& d = open();
    d.Option1[3]->click();
    std::vector<std::string> lines;
    for (int i = 0; i <= 32000; ++i) lines.push_back("A01," + std::to_string(i + 1) + ",P,100000.0," + std::to_string(i) + ".0,,");
    writeLines(path("many.sim"), lines);
    sp.answerNext(MsgResult::Ok);
    runFile(path("many.sim"));
    EXPECT_EQ(d.List1->count(), 32000);
    EXPECT_EQ(numbers().back(), "32000");
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "制限点数 32,000点に達しました。");
    EXPECT_FALSE(core::runStopped);
    EXPECT_FALSE(d.isBusy());
}

TEST_F(HokkaidoFileRunTest, CrustalPassMarksAPointOffItsGrid)
{
    writeParFiles();
    store("Par1Full", path("datum.par"));
    store("Par2Full", path("crustal.par"));
    frmD& d = open();
    d.Option1[2]->click();
    sp.allowUnscriptedBoxes(true);  // the transforms' own warnings for the point off the crustal grid
    // the false origin (45°N) lies on both grids, 45°27′N only on the datum grid
    writeLines(path("crustal.sim"), {"A01,7,IN,454545.455,181818.182,,", "A01,8,OUT,504545.455,211818.182,,"});
    runFile(path("crustal.sim"));
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    const std::string off = std::string(10, ' ') + "-9999.";
    EXPECT_NE(hk::rowField(r[0], 9), off);
    EXPECT_EQ(hk::rowField(r[0], 11), "      ");
    EXPECT_EQ(hk::rowField(r[1], 9), off);
    EXPECT_EQ(hk::rowField(r[1], 10), off);
    EXPECT_EQ(hk::rowField(r[1], 11), "      ");
    EXPECT_EQ(r[1].size() - r[1].find(','), hk::rowTailLength(hk::HokkaidoTarget::CrustalCorrected) + 1);
    EXPECT_EQ(d.Label1[1]->text(), "地殻変動補正をしています....");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"7", "8"}));
    EXPECT_FALSE(d.isBusy());
}

TEST_F(HokkaidoFileRunTest, ParameterFilesOfTheWrongKindStopTheRunBeforeTheDialog)
{
    writeParFiles();
    store("Par1Full", path("crustal.par"));
    store("Par2Full", path("crustal.par"));
    frmD& d = open();
    d.Option1[1]->click();
    sp.answerNext(MsgResult::Ok);
    d.Command2->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, path("crustal.par") + "\r\n測地系変換用のパラメータファイルではありません。");
    EXPECT_TRUE(sp.dialogs.empty());
    expectOpenedState();
}

TEST_F(HokkaidoFileRunTest, RunsThatListNothingLeaveTheWindowAsItOpened)
{
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"cancel", std::nullopt, {}, ""},
        {"no point lines", "empty.sim", {"Z00,x,", "A99,"}, ""},
        {"neither SIMA nor APA", "points.txt", {"A01,1,P,100000,20000,,"}, ""},
        {"missing file", "gone.sim", {}, "ファイルが開けません。"},
        {"missing folder", "gone/x.sim", {}, "work folder missing"},
    };
    frmD& d = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        std::optional<std::string> chosen;
        if (c.file) {
            chosen = path(*c.file);
            if (!c.lines.empty()) writeLines(*chosen, c.lines);
        }
        if (!c.message.empty()) sp.answerNext(MsgResult::Ok);
        sp.chooseNextFile(chosen);
        d.Command2->click();
        if (c.message.empty()) {
            EXPECT_TRUE(sp.boxes.empty());
        } else {
            ASSERT_EQ(sp.boxes.size(), 1u);
            // error 76 speaks of the work folder, as the program's other runs do
            EXPECT_EQ(sp.boxes[0].text, c.message == "work folder missing" ? core::workFolderMissingMessage(core::workFolder)
                                                                           : c.message);
        }
        expectOpenedState();
        EXPECT_TRUE(d.Command1->isEnabled());
    }
}

TEST_F(HokkaidoFileRunTest, OnlyTheFirstPointOutsideJapanWarns)
{
    writeParFiles();
    store("Par1Full", path("datum.par"));
    frmD& d = open();
    d.Option1[1]->click();
    sp.allowUnscriptedBoxes(true);
    // 400 km north of the origin: about 48.6°N, a file in the wrong system
    std::vector<std::string> lines;
    for (int i = 0; i < 50; ++i) lines.push_back("A01," + std::to_string(i) + ",N,854545.455,181818.182,,");
    writeLines(path("north.sim"), lines);
    runFile(path("north.sim"));
    EXPECT_EQ(d.List1->count(), 50);
    size_t warnings = 0;
    for (const auto& box : sp.boxes) warnings += box.text.find("日本の領土外") != std::string::npos;
    EXPECT_GE(warnings, 1u);
    EXPECT_LE(warnings, 2u);  // the transform's two boxes for the first point, none for the others
}

TEST_F(HokkaidoFileRunTest, ARunIgnoresClicksAndTheCloseBoxWhileItYields)
{
    writeParFiles();
    store("Par1Full", path("datum.par"));
    store("Par2Full", path("crustal.par"));
    frmD& d = open();
    std::vector<std::string> lines;
    for (int i = 0; i < 450; ++i) lines.push_back("A01," + std::to_string(i) + ",P,454545.455,181818.182,,");
    writeLines(path("run.sim"), lines);
    // TokyoDatum reads the file only; CrustalCorrected also loads both grids, which yield as well
    for (int target : {0, 2}) {
        SCOPED_TRACE(target);
        d.Option1[target]->click();
        int pumps = 0;
        bool lockedThroughout = true;
        sp.onPump = [&] {
            ++pumps;
            lockedThroughout = lockedThroughout && d.isBusy() && d.List1->isHidden() && !d.Command2->isEnabled() &&
                               !d.Command7->isEnabled() && !d.Command4->isEnabled() && !d.Text1[1]->isEnabled() &&
                               sp.busy;
            d.Command2->click();
            d.Command4->click();
            d.close();
        };
        runFile(path("run.sim"));
        sp.onPump = nullptr;
        EXPECT_GT(pumps, 2);
        EXPECT_TRUE(lockedThroughout);
        EXPECT_TRUE(sp.boxes.empty());  // neither the close question, nor erase's, nor a second run's dialog
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.List1->count(), 450);
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_FALSE(d.isBusy());
        sp.answerNext(MsgResult::Yes);
        d.Command4->click();
        sp.boxes.clear();
    }
}

// An error that none of the run's handlers catches (the memory running out, say) ends at the event loop's
// last resort, which shows it. The run still leaves the window as a run whose file failed with a handled
// error leaves it, free and without the hourglass, and the next run works.
TEST_F(HokkaidoFileRunTest, AnErrorThatEscapesTheRunLeavesTheWindowAsAHandledErrorDoes)
{
    frmD& d = open();
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) lines.push_back("A01," + std::to_string(i) + ",P,454545.455,181818.182,,");
    writeLines(path("run.sim"), lines);
    d.Option1[0]->click();
    ui_test::expectAnEscapedErrorToEndAsAHandledOne(
        sp, [&] { return ui_test::controlsState(d, sp); },
        [&](const std::function<void()>& fail) {
            sp.onPump = [&] {
                if (d.List1->count() > 0) fail();
            };
            sp.answerNext(MsgResult::Ok);  // the error
            sp.chooseNextFile(path("run.sim"));
            ui_test::clickThroughTheEventLoop(d.Command2);
            sp.onPump = nullptr;
        },
        [&] {
            EXPECT_FALSE(d.isBusy());
            EXPECT_EQ(core::batchMode, 0);
            sp.answerNext(MsgResult::Yes);
            d.Command4->click();
            expectOpenedState();
        });
    runFile(path("run.sim"));
    EXPECT_EQ(d.List1->count(), 20) << "the next run works";
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
