// The accuracy control window on the scripted platform: through the real datum-change engine with the
// constant-shift file of the area tests (converted points against tests/data/area/parcel_oracle.tsv, made
// by PROJ), the grid checks before anything is sent, names kept as typed, the copy rule, erase, and the
// main window's options given back.
#include "accuracy_fixture.h"
#include "batch/batch_driver.h"
#include "escaped_errors.h"
#include "core/work_files.h"

#include "output/print_settings.h"
#include "runtime/sjis.h"
#include "support/kml_check.h"
#include "tools/accuracy/accuracy_reader.h"
#include "tools/accuracy/window/frmK.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

using namespace area_test;
using platform::MsgResult;

namespace {

using namespace accuracy_test;

TEST_F(AccuracyTest, PairsThroughTheDatumEngineAgreeWithProj)
{
    frmMain& w = startArea();
    w.Check2->setChecked(true);  // serial numbering in the main window must not rename the table's points
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
    fill(k, 2, "P2,a", o.at("P2").x, o.at("P2").y);
    fill(k, 3, "P5", o.at("P5").x, o.at("P5").y);
    EXPECT_TRUE(k.Command1[0]->isEnabled());
    k.Command1[0]->click();
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_TRUE(k.Command1[2]->isEnabled());
    const std::pair<const char*, const char*> pairs[2] = {{"P1", "P3"}, {"P2", "P5"}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const OraclePoint& a = o.at(pairs[p].first);
        const OraclePoint& b = o.at(pairs[p].second);
        EXPECT_NEAR(std::stod(text(k.Label7[18 + 2 * p])), a.x2 - b.x2, 0.0015);
        EXPECT_NEAR(std::stod(text(k.Label7[19 + 2 * p])), a.y2 - b.y2, 0.0015);
        EXPECT_NEAR(std::stod(text(k.Label7[6 + 4 * p])), a.x2, 0.0015);
    }
    // names as typed, the comma written as "､"
    EXPECT_EQ(text(k.Label5[0]).substr(0, 4), "P1  ");
    EXPECT_EQ(text(k.Label5[2]).substr(0, 6), "P2､a");
    EXPECT_EQ(tools::accuracy::accuracySheet.coordTexts[0], QString::number(o.at("P1").x, 'f', 3).rightJustified(11).toStdString());
    EXPECT_EQ(k.List3->count(), 17 + 4);
    EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/kanri.apa"));
    EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/temp"));

    // the sheet, with the names as typed, at its own 9 points; the main print keeps the user's size
    const std::string fontSize = output::printFontSize;
    output::printOffsetX = "x";  // no number: 0
    sp.choosePrinterNext(std::nullopt);  // cancelled: nothing printed, nothing said
    k.Command1[2]->click();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(std::count(sp.recordingPrinter.calls.begin(), sp.recordingPrinter.calls.end(), "begin"), 0);
    EXPECT_TRUE(sp.recordingPrinter.texts.empty());
    sp.choosePrinterNext(platform::cdlPortrait);
    k.Command1[2]->click();
    EXPECT_EQ(sp.recordingPrinter.orientationNow, platform::cdlLandscape);
    EXPECT_EQ(sp.recordingPrinter.calls.back(), "end");
    bool named = false;
    for (const auto& t : sp.recordingPrinter.texts)
        if (t.text.rfind("P2､a", 0) == 0) named = t.x == 24;
    EXPECT_TRUE(named);
    EXPECT_EQ(output::printFontSize, fontSize);

    // a read leaves nothing to print
    writeLines(work + "/points.txt", {"1 2 Q1"});
    sp.chooseNextFile(work + "/points.txt");
    k.Command1[3]->click();
    EXPECT_EQ(k.List1->count(), 1);
    EXPECT_FALSE(k.Command1[2]->isEnabled());
}

// The calculation's work files are the session's own: a user's "kanri.apa" and "temp" in the work folder
// stay byte for byte, and the session's copies are gone after the run.
TEST_F(AccuracyTest, TheUsersFilesOfTheWorkFileNamesSurviveACalculation)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    for (const char* name : {"kanri.apa", "temp"}) testing_support::writeBytes(work + "/" + name, std::string("mine ") + name);
    const auto o = shiftOracle();
    fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
    k.Command1[0]->click();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(k.Command1[2]->isEnabled());
    for (const char* name : {"kanri.apa", "temp"}) {
        EXPECT_EQ(testing_support::readBytes(work + "/" + name), std::string("mine ") + name);
        EXPECT_FALSE(std::filesystem::exists(core::workFilePath(name))) << name;
    }
}

// A print of the sheet into a file inside the session folder (here under a work file's name, which the exit
// removes) is refused before the document begins; the next print, into a file of the user's, prints.
TEST_F(AccuracyTest, APrintIntoTheSessionFolderIsRefusedAndTheNextOnePrints)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
    k.Command1[0]->click();
    ASSERT_TRUE(k.Command1[2]->isEnabled());
    auto& printer = sp.recordingPrinter;
    printer.calls.clear();
    printer.file = core::workFilePath("sheet.pdf");
    sp.choosePrinterNext(platform::cdlLandscape);
    sp.answerNext(platform::MsgResult::Ok);
    k.Command1[2]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, batch::workFileTargetMessage().text);
    EXPECT_EQ(sp.boxes[0].title, core::appTitle);
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "begin"), 0);
    EXPECT_TRUE(printer.texts.empty());

    printer.file = work + "/sheet.pdf";
    sp.choosePrinterNext(platform::cdlLandscape);
    k.Command1[2]->click();
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_FALSE(printer.texts.empty());
    EXPECT_EQ(printer.calls.back(), "end");
}

TEST_F(AccuracyTest, ABadBoxStopsBeforeAnythingIsSent)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    struct Case {
        int row, column;
        const char* text;
    } cases[] = {{1, 0, ""}, {1, 2, "12a"}, {0, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fill(k, 0, "A", -35000, -8000);
        fill(k, 1, "B", -34900, -8000);
        QLineEdit* box = (c.column == 0 ? k.Text1 : c.column == 1 ? k.Text2 : k.Text3)[c.row];
        box->setText(c.text);
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        k.Command1[0]->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "入力データの形式や大きさをチェックして下さい。");
        EXPECT_FALSE(k.Command1[2]->isEnabled());
        EXPECT_FALSE(std::filesystem::exists(core::sessionFolderOf(work).value_or(work) + "/kanri.apa"));
    }
}

TEST_F(AccuracyTest, SameNameCopyLeavesEmptyNamesAlone)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto loseFocus = [](QLineEdit* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    };
    fill(k, 0, "A", 1, 2);
    fill(k, 1, "", 3, 4);
    fill(k, 3, "", 5, 6);
    k.Text1[2]->setText("A");
    loseFocus(k.Text1[2]);
    EXPECT_EQ(k.Text2[2]->text(), "1.000");
    loseFocus(k.Text1[1]);
    EXPECT_EQ(k.Text2[1]->text(), "3.000");  // not row 3's X
}

TEST_F(AccuracyTest, OpeningSelectsForwardPlainTextAndAConfirmedCloseGivesTheChoiceBack)
{
    frmMain& w = startArea();
    chooseKind(w, 2);
    w.chkInv->setChecked(true);
    w.Option1[3]->setChecked(true);  // SIMA
    addMainRow(w);
    sp.clipboard = "kept";
    frmK& k = openAccuracy(w);
    EXPECT_TRUE(w.optWork[0]->isChecked());
    EXPECT_FALSE(w.chkInv->isChecked());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_EQ(k.List2->item(1)->text().toStdString(), " 日本測地系→世界測地系");
    EXPECT_EQ(k.List2->item(k.List2->count() - 5)->text().toStdString(), "  L ＜ 500 のとき　dS ≦ 0.050");
    sp.answerNext(MsgResult::No);
    k.close();
    ASSERT_NE(w.toolWindow(), nullptr);
    sp.answerNext(MsgResult::Yes);
    w.toolWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sp.clipboard, "");
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_TRUE(w.chkInv->isChecked());
    EXPECT_TRUE(w.Option1[3]->isChecked());
}

}  // namespace

namespace {

TEST_F(AccuracyTest, ClicksAndTheCloseBoxDuringTheEngineChangeNothing)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
    int pumps = 0;
    sp.onPump = [&] {
        ++pumps;
        k.Command1[0]->click();
        k.Command1[1]->click();
        k.Command1[4]->click();
        k.close();
    };
    k.Command1[0]->click();
    sp.onPump = nullptr;
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_EQ(w.toolWindow(), &k);
    EXPECT_FALSE(k.Label7[18]->text().isEmpty());
    EXPECT_TRUE(k.Command1[2]->isEnabled());
    EXPECT_FALSE(k.isBusy());
}

TEST_F(AccuracyTest, ListClicksFillTheMarkedRowAndEraseAsksByTheList)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    k.List1->addItem(QString::fromStdString(tools::accuracy::accuracyPointRow(rt::utf8ToCp932("一二三四五六七八九"), 1, 2, 1)));
    k.List1->addItem(QString::fromStdString(tools::accuracy::accuracyPointRow("B", 3, 4, 1)));
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(k.Text1[3], &in);
    EXPECT_EQ(k.listTargetRow, 3);
    emit k.List1->itemClicked(k.List1->item(0));
    EXPECT_EQ(k.Text1[3]->text().toStdString(), "一二三四五六七八");
    EXPECT_EQ(k.Text2[3]->text().trimmed(), "1.000");
    EXPECT_EQ(k.listTargetRow, 4);
    emit k.List1->itemClicked(k.List1->item(1));
    EXPECT_EQ(k.Text3[4]->text().trimmed(), "4.000");
    emit k.List2->itemClicked(k.List2->item(0));
    emit k.List1->itemClicked(k.List1->item(1));
    EXPECT_TRUE(k.Text1[5]->text().isEmpty());

    struct Case {
        MsgResult answer;
        bool listKept, gridKept;
    } cases[] = {{MsgResult::Cancel, true, true}, {MsgResult::No, true, false}, {MsgResult::Yes, false, false}};
    for (const Case& c : cases) {
        k.Text1[0]->setText("A");
        sp.boxes.clear();
        sp.answerNext(c.answer);
        k.Command1[1]->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].title, "確認");
        EXPECT_EQ(k.List1->count() > 0, c.listKept);
        EXPECT_EQ(k.Text1[0]->text().isEmpty(), !c.gridKept);
    }
    sp.boxes.clear();
    sp.answerNext(MsgResult::Ok);
    k.Command1[1]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "入力値・計算結果を消去します。よろしいですか？");
}

// An error that none of the handlers catches (the memory running out, say) ends at the event loop's last
// resort, which shows it. The calculation and the reading of points still leave the window as a handled
// error leaves it, free and without the hourglass, also when the error comes as they set the window up
// (the hourglass coming on), and the next calculation or reading works.
TEST_F(AccuracyTest, AnErrorThatEscapesACalculationOrAReadingLeavesTheWindowAsAHandledErrorDoes)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    std::vector<std::string> points;
    for (int i = 1; i <= 5; ++i) points.push_back(std::to_string(i) + " " + std::to_string(i * 2) + " Q" + std::to_string(i));
    writeLines(work + "/points.txt", points);
    struct Run {
        const char* what;
        std::function<void()> prepare;
        QPushButton* button;
    };
    const Run runs[] = {
        {"the calculation",
         [&] {
             fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
             fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
         },
         k.Command1[0]},
        {"the reading", [&] { sp.chooseNextFile(work + "/points.txt"); }, k.Command1[3]},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        ui_test::expectAnEscapedErrorToEndAsAHandledOne(
            sp, [&] { return ui_test::controlsState(k, sp); },
            [&](const std::function<void()>& fail) {
                sp.onPump = fail;
                run.prepare();
                sp.answerNext(MsgResult::Ok);  // the error
                ui_test::clickThroughTheEventLoop(run.button);
                sp.onPump = nullptr;
            },
            [&] { EXPECT_FALSE(k.isBusy()); });
        ui_test::expectAnEscapedErrorToLeave(
            sp, [&] { return ui_test::controlsState(k, sp); }, ui_test::controlsState(k, sp),
            [&](const std::function<void()>& fail) {
                sp.onBusyCursor = [&](bool on) {
                    if (on) fail();
                };
                run.prepare();
                sp.answerNext(MsgResult::Ok);  // the error
                ui_test::clickThroughTheEventLoop(run.button);
                sp.onBusyCursor = nullptr;
            });
        sp.boxes.clear();
        run.prepare();
        run.button->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_TRUE(sp.boxes.empty()) << "the next one works without a message";
    }
    EXPECT_FALSE(k.Label7[18]->text().isEmpty()) << "calculated";
    EXPECT_EQ(k.List1->count(), 5) << "read";
}

}  // namespace
