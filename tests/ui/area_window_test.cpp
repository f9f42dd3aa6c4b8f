// The area window on the scripted platform: the settings it forces on the main window and gives back,
// its captions and conditions, the read, copy, print and back buttons, and the busy state while it reads.
#include "area_fixture.h"
#include "pdf_text.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "core/work_files.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace area_test;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Copies the text of each row of the list widget into a vector, in row order. An empty list gives
// an empty vector, so the indexed checks below fail if the window has not filled its conditions
// list.
std::vector<std::string> items(const QListWidget* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The user's own choices are set before the tool opens. While it is open, the core decimals, the
// stored "inXY" and Option1[0] all read 1, yet its conditions list shows 3 places. As the next
// check shows, the value 2 shows as 4 places, so the list shows the value plus 2. Only a close
// answered Yes puts the user's value 3 back.
TEST_F(AreaTest, OpeningForcesThreePlacesAndPlainTextAndAConfirmedCloseGivesEverythingBack)
{
    frmMain& w = startArea();
    // the user's settings: 8 places, SIMA, crustal correction backwards, rows in the point list
    chooseKind(w, 1);
    w.chkInv->setChecked(true);
    w.Option2[3]->click();
    w.Option3[3]->click();
    w.Option1[3]->click();
    addMainRow(w);
    frmMenkei& t = openArea(w);
    EXPECT_EQ(core::inXyDecimals, 1);
    EXPECT_EQ(core::outXyDecimals, 1);
    EXPECT_EQ(setting("inXY"), "1");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.optWork[1]->isChecked()) << "the crustal correction is one of the two kinds of the tool";
    EXPECT_TRUE(w.chkInv->isChecked());
    EXPECT_EQ(items(t.List5)[4], " 座標入力桁：小数 3 位");
    EXPECT_EQ(items(t.List5)[5], " 座標出力桁：小数 3 位");

    // No keeps the window and its settings: the next calculation still runs on them
    sp.answerNext(MsgResult::No);
    // Closing with No queued as the answer keeps the window open. Its forced settings stay in the
    // core values as well.
    t.close();
    ASSERT_EQ(w.toolWindow(), &t);
    EXPECT_EQ(core::inXyDecimals, 1);
    EXPECT_TRUE(w.Option1[0]->isChecked());

    sp.answerNext(MsgResult::Yes);
    t.close();
    // The confirmed close only schedules the window's deletion. Sending the posted DeferredDelete
    // events now runs it, so toolWindow() can be checked for null right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.toolWindow(), nullptr);
    EXPECT_EQ(core::inXyDecimals, 3);
    EXPECT_EQ(core::outXyDecimals, 3);
    EXPECT_EQ(setting("inXY"), "3");
    EXPECT_EQ(setting("outXY"), "3");
    EXPECT_TRUE(w.Option1[3]->isChecked());
    EXPECT_TRUE(w.optWork[1]->isChecked());
    EXPECT_TRUE(w.chkInv->isChecked());
}

// Kind 2 with optWork[4] and optBl is switched to kind 0 and optXy while the tool is open. The
// conditions show the Japanese-to-world direction. All five original choices, the inverse tick
// included, come back after a Yes close.
TEST_F(AreaTest, APlaneConversionIsTurnedIntoADatumChangeAndBackWithItsRoute)
{
    frmMain& w = startArea();
    chooseKind(w, 2);
    w.optWork[4]->click();
    w.optBl->click();
    w.chkInv->setChecked(false);
    w.Option1[4]->click();
    addMainRow(w);
    frmMenkei& t = openArea(w);
    EXPECT_TRUE(w.optWork[0]->isChecked());
    EXPECT_TRUE(w.optXy->isChecked());
    EXPECT_EQ(items(t.List5)[1], " 日本測地系→世界測地系");
    sp.answerNext(MsgResult::Yes);
    t.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_TRUE(w.optWork[4]->isChecked());
    EXPECT_TRUE(w.optBl->isChecked());
    EXPECT_FALSE(w.chkInv->isChecked());
    EXPECT_TRUE(w.Option1[4]->isChecked());
}

TEST_F(AreaTest, SideCaptionsColoursAndConditions)
{
    frmMain& w = startArea();
    // The fixture's index 8 selects zone 9, so the zone is the index plus 1. Index 12 therefore
    // gives the " 平面直角座標系：13 系" row checked in every case.
    w.cmbPara->setCurrentIndex(12);
    struct Case {
        int kind;
        bool inverse;
        // A pointer to the frmMain member that holds the method's radio button. The loop applies
        // it with w.*c.method, so one table can tick a different button in each case.
        QRadioButton* frmMain::*method;
        const char* above;
        const char* below;
        // When true, List2 has a grey base with white text and List4 is white. When false, the
        // colours swap. In these cases the inverse direction is the one that greys the lower list.
        bool upperGrey;
        std::vector<std::string> conditions;
    };
    // Built from the label the main window shows, so the expected row follows whatever file name
    // is loaded. It does not hard-code a name.
    const std::string par = " 変換ﾊﾟﾗﾒｰﾀ：" + w.lblParFile->text().toStdString();
    const std::string zone = " 平面直角座標系：13 系";
    const std::string in3 = " 座標入力桁：小数 3 位", out3 = " 座標出力桁：小数 3 位";
    const Case cases[] = {
        {0, false, &frmMain::optR3, "日本測地系", "世界測地系", true,
         {"計算条件", " 日本測地系→世界測地系", " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.[3ﾊﾟﾗﾒｰﾀ]", par, zone, in3, out3}},
        {0, true, &frmMain::optR, "世界測地系", "日本測地系", false,
         {"計算条件", " 世界測地系→日本測地系", " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.変換なし", par, zone, in3, out3}},
        {0, false, &frmMain::opt3, "日本測地系", "世界測地系", true,
         {"計算条件", " 日本測地系→世界測地系", " 変換方法：すべて[3ﾊﾟﾗﾒｰﾀ]", par, zone, in3, out3}},
        {1, false, &frmMain::optR3, "地殻変動前", "地殻変動後", true,
         {"計算条件", " 地殻変動前→地殻変動後", par, zone, in3, out3}},
        {1, true, &frmMain::optR3, "地殻変動後", "地殻変動前", false,
         {"計算条件", " 地殻変動後→地殻変動前", par, zone, in3, out3}},
    };
    // Each case opens a fresh window and closes it with a confirmed Yes. That way the next case's
    // kind and method are set on the main window, not inside a tool that is still open.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.above) + (c.inverse ? " inverse" : ""));
        chooseKind(w, c.kind);
        w.chkInv->setChecked(c.inverse);
        (w.*c.method)->setChecked(true);
        frmMenkei& t = openArea(w);
        EXPECT_EQ(t.Label1[1]->text().toStdString(), c.above);
        EXPECT_EQ(t.Label1[2]->text().toStdString(), c.below);
        const QColor grey(0x80, 0x80, 0x80);
        EXPECT_EQ(t.List2->palette().color(QPalette::Base), c.upperGrey ? grey : QColor(Qt::white));
        EXPECT_EQ(t.List4->palette().color(QPalette::Base), c.upperGrey ? QColor(Qt::white) : grey);
        EXPECT_EQ(t.List2->palette().color(QPalette::Text), c.upperGrey ? QColor(Qt::white) : QColor(Qt::black));
        EXPECT_EQ(t.List5->palette().color(QPalette::Text), QColor(0, 64, 64));
        EXPECT_EQ(items(t.List5), c.conditions);
        closeArea(w);
    }
}

TEST_F(AreaTest, DigitsAndColumnChoices)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    // The tool's digit choice is written through to both main-window option groups, the core value
    // and the stored "outXY". Index 2 stores 2 and is shown in the conditions as 4 places.
    t.Option1[2]->click();
    EXPECT_TRUE(w.Option2[2]->isChecked());
    EXPECT_TRUE(w.Option3[2]->isChecked());
    EXPECT_EQ(core::inXyDecimals, 2);
    EXPECT_EQ(setting("outXY"), "2");
    EXPECT_EQ(items(t.List5).back(), " 座標出力桁：小数 4 位");
    // The input-digits row sits second to last and the output-digits row last. They are read from
    // the end so the check holds whatever rows come before them.
    EXPECT_EQ(items(t.List5)[t.List5->count() - 2], " 座標入力桁：小数 4 位");

    t.Check1->click();  // unticked: the angle goes too, the distance decimals grey
    EXPECT_FALSE(t.Check2->isChecked());
    EXPECT_FALSE(t.Option2[0]->isEnabled());
    t.Check2->click();  // the angle brings the distance back
    EXPECT_TRUE(t.Check1->isChecked());
    EXPECT_TRUE(t.Option2[1]->isEnabled());
    // Clicking the angle box a second time unticks only the angle. The distance box it brought
    // back stays ticked.
    t.Check2->click();
    EXPECT_TRUE(t.Check1->isChecked());
}

// Three sizes around the limit: one below, exactly on it, and one above. Reaching 32000 lines
// already gives the message, not only passing it. The list never holds more than 32000 rows.
TEST_F(AreaTest, ReadingKeepsThe32000LimitAndTheWindowBusy)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    t.List2->addItem("kept");
    t.Text1->setText("12-3");
    struct Case {
        int lines;
        bool message;
    };
    for (const Case c : {Case{31999, false}, Case{32000, true}, Case{32001, true}}) {
        SCOPED_TRACE(c.lines);
        std::vector<std::string> lines;
        // Each line is a comma-separated record numbered from 1, so the file has exactly c.lines
        // lines.
        for (int i = 1; i <= c.lines; ++i) lines.push_back("A01," + std::to_string(i) + ",P,1,2,");
        writeLines(work + "/big.sim", lines);
        sp.boxes.clear();
        // The check runs when the read dialog is asked for. It pins the title, the filter, the
        // first filter chosen and an empty starting name.
        sp.chooseNextFile(work + "/big.sim", [](const platform::CommonDialog& d) {
            EXPECT_EQ(d.dialogTitle, "座標ﾌｧｲﾙ(SIMA)読込");
            EXPECT_EQ(d.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim");
            EXPECT_EQ(d.filterIndex, 1);
            EXPECT_EQ(d.fileName, "");
        });
        int pumps = 0;
        bool busyEverywhere = true;
        // Runs at every event pump during the read. It records whether all the listed controls are
        // disabled, then tries the close box.
        sp.onPump = [&] {
            ++pumps;
            // a click on any button, and the close box, meanwhile do nothing
            busyEverywhere = busyEverywhere && !t.Command1->isEnabled() && !t.Command2->isEnabled() &&
                             !t.Command3[2]->isEnabled() && !t.Command3[0]->isEnabled() && !t.Text1->isEnabled() &&
                             !t.Option1[0]->isEnabled() && !t.Check1->isEnabled();
            t.close();
        };
        if (c.message) sp.answerNext(MsgResult::Ok);
        t.Command1->click();
        sp.onPump = nullptr;
        EXPECT_EQ(t.List1->count(), std::min(c.lines, 32000));
        EXPECT_EQ(sp.boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(sp.boxes[0].text, "32,000行に達しました。\r\nこれ以降は読み込めません。");
            EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Information);
            EXPECT_EQ(sp.boxes[0].title, "表示上の制限");
        }
        // More than 300 pumps are required even for 31999 lines. This shows the read yields to the
        // event loop many times rather than once at the end.
        EXPECT_GT(pumps, 300);
        EXPECT_TRUE(busyEverywhere);
        EXPECT_EQ(w.toolWindow(), &t) << "the close box was ignored";
        // After the read the bar is back at 0, but its maximum stays at the file's line count.
        // That is 32001 even when only 32000 lines were kept.
        EXPECT_EQ(t.ProgressBar1->value(), 0);
        EXPECT_EQ(t.ProgressBar1->maximum(), c.lines);
        EXPECT_TRUE(t.Command2->isEnabled());
        EXPECT_TRUE(t.Text1->hasFocus() || QApplication::focusWidget() == nullptr);
        // The read fills List1 only. The other table and the text box keep what was put in before
        // it.
        EXPECT_EQ(items(t.List2), std::vector<std::string>{"kept"});
        EXPECT_EQ(t.Text1->text(), "12-3");
    }
}

TEST_F(AreaTest, AFileThatCannotBeReadIsReported)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    t.List1->addItem("old");
    struct Case {
        const char* what;
        std::string path;
        int lines;
        const char* description;
    };
    // A directory with the .sim name, so the chosen path exists but cannot be read as a file.
    std::filesystem::create_directories(work + "/folder.sim");
    // the old lines stay when the file cannot be opened, and go when the reading fails later
    const Case cases[] = {
        {"vanished", work + "/gone.sim", 1, "ファイルが見つかりません。"},
        {"a folder", work + "/folder.sim", 1, nullptr},
        {"unreadable after opening", "/proc/self/mem", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        sp.chooseNextFile(c.path);
        sp.answerNext(MsgResult::Ok);
        t.Command1->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        // Each failure message starts with the quoted path and a CRLF. Only the vanished file also
        // has its reason checked, at the end.
        EXPECT_TRUE(sp.boxes[0].text.starts_with("「" + c.path + "」を読み込めませんでした。\r\n")) << sp.boxes[0].text;
        if (c.description) {
            EXPECT_TRUE(sp.boxes[0].text.ends_with(c.description)) << sp.boxes[0].text;
        }
        EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(sp.boxes[0].title, "面積計算");
        EXPECT_EQ(t.List1->count(), c.lines);
        EXPECT_TRUE(t.Command1->isEnabled());
    }
    // a cancelled dialog leaves everything as it was
    t.List1->addItem("x");
    // A null choice stands for a cancelled dialog. The list keeps its one row, the "x" added after
    // the last case emptied it, and no box is added to the one from that case.
    sp.chooseNextFile(std::nullopt);
    t.Command1->click();
    EXPECT_EQ(t.List1->count(), 1);
    EXPECT_EQ(sp.boxes.size(), 1u);
}

// Command3[0] copies List2 and Command3[1] copies List4. Rows are joined with CRLF and there is
// none after the last. An empty table still sets the clipboard, to an empty string.
TEST_F(AreaTest, CopyJoinsTheRowsOfItsOwnTable)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    t.List2->addItems({"a", "b", "c"});
    t.List4->addItem("only");
    t.Command3[0]->click();
    EXPECT_EQ(sp.clipboard, "a\r\nb\r\nc");
    t.Command3[1]->click();
    EXPECT_EQ(sp.clipboard, "only");
    t.List4->clear();
    t.Command3[1]->click();
    EXPECT_EQ(sp.clipboard, "");
    EXPECT_EQ(sp.clipboardCalls.back(), "set:");
}

TEST_F(AreaTest, PrintPagesRowsAtTheFontsLineHeight)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    auto& printer = sp.recordingPrinter;
    printer.calls.clear();
    printer.pageHeight = 100;
    printer.lineHeight = 3.5;
    output::printOffsetX = "-3mm";
    output::printOffsetY = "5";
    output::printFont = "ＭＳ 明朝";

    t.Command3[3]->click();  // an empty table: nothing, no dialog
    EXPECT_TRUE(sp.printerDialogs.empty());
    EXPECT_TRUE(printer.calls.empty());

    for (int i = 0; i < 50; ++i) t.List2->addItem(QString("row %1").arg(i));
    sp.choosePrinterNext(std::nullopt);  // cancelled: nothing printed
    t.Command3[3]->click();
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "begin"), 0);
    EXPECT_TRUE(printer.texts.empty());

    sp.choosePrinterNext(platform::cdlLandscape);
    t.Command3[3]->click();
    // (100 − 25) / 3.5 = 21.4: 21 rows a page, the first 25 mm down, 17 mm from the left
    ASSERT_EQ(printer.texts.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        // With 21 rows a page, row 21 starts page 2 and row 42 starts page 3. So 50 rows take
        // three pages, which is why two newPage calls are counted below.
        EXPECT_EQ(printer.texts[i].page, static_cast<int>(i / 21) + 1) << i;
        // The row's place on its page times the line height, from 25 mm. Row 22 is second on page
        // 2, so its top is 25 + 3.5 = 28.5.
        EXPECT_NEAR(printer.texts[i].top, 25 + 3.5 * static_cast<double>(i % 21), 1e-9) << i;
        EXPECT_NEAR(printer.texts[i].x, 17, 1e-9);
        EXPECT_EQ(printer.texts[i].text, "row " + std::to_string(i));
    }
    EXPECT_EQ(printer.orientationNow, platform::cdlLandscape);
    // The chosen font name is passed to the printer at size 10.
    EXPECT_NE(std::find(printer.calls.begin(), printer.calls.end(), "font ＭＳ 明朝 10 0"), printer.calls.end());
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "newPage"), 2);
    EXPECT_EQ(printer.calls.back(), "end");

    // a printer that fails gives the failed-print message
    printer.calls.clear();
    // The 50 rows still in the table need a page break, so the failing newPage is reached. The run
    // then ends in an abort rather than an end.
    printer.failNewPage = true;
    sp.choosePrinterNext(platform::cdlPortrait);
    sp.answerNext(MsgResult::Ok);
    t.Command3[3]->click();
    EXPECT_EQ(sp.boxes.back().text, core::printFailedMessage);
    EXPECT_EQ(printer.calls.back(), "abort");
}

// A print into a file inside the session folder (here under a work file's name, which the exit removes) is
// refused before the document begins; the next print, into a file of the user's, prints.
TEST_F(AreaTest, APrintIntoTheSessionFolderIsRefusedAndTheNextOnePrints)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    for (int i = 0; i < 3; ++i) t.List2->addItem(QString("row %1").arg(i));
    auto& printer = sp.recordingPrinter;
    printer.calls.clear();
    // workFilePath puts the target inside the session's work folder. The print is refused there
    // before "begin" is recorded.
    printer.file = core::workFilePath(work, "table.pdf");
    sp.choosePrinterNext(platform::cdlLandscape);
    sp.answerNext(MsgResult::Ok);
    t.Command3[3]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, batch::workFileTargetMessage().text);
    EXPECT_EQ(sp.boxes[0].title, core::appTitle);
    EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "begin"), 0);
    EXPECT_TRUE(printer.texts.empty());

    printer.file = work + "/table.pdf";
    sp.choosePrinterNext(platform::cdlLandscape);
    t.Command3[3]->click();
    // The box count stays at 1, so the print to the user's own file shows no message.
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(printer.texts.size(), 3u);
    EXPECT_EQ(printer.calls.back(), "end");
}

// Back goes straight to the main window while List1 is empty. With a row read, it first asks, and
// No keeps both the window and its rows.
TEST_F(AreaTest, BackAsksOnlyWhenAFileWasRead)
{
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    t.Command3[2]->click();  // nothing read: back at once
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.toolWindow(), nullptr);
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(w.isVisible());

    frmMenkei& u = openArea(w);
    u.List1->addItem("A01,1,P,1,2,");
    // The first back question, answered No, is boxes[0]. The second, answered Yes, is boxes[1],
    // checked below.
    sp.answerNext(MsgResult::No);
    u.Command3[2]->click();
    EXPECT_EQ(w.toolWindow(), &u);
    EXPECT_EQ(u.List1->count(), 1);
    sp.answerNext(MsgResult::Yes);
    u.Command3[2]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.toolWindow(), nullptr);
    ASSERT_EQ(sp.boxes.size(), 2u) << "no close question after the back question";
    EXPECT_EQ(sp.boxes[1].text, "メイン画面に戻ります。よろしいですか？");
    EXPECT_EQ(sp.boxes[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Question);
    EXPECT_EQ(sp.boxes[1].title, "面積計算");
}

// One real print through Qt's printer into a PDF, read back with pdftotext (skipped without it): every
// row of the table on paper, in order.
TEST_F(AreaTest, PrintedTableReadsBackFromThePdf)
{
    // This test needs pdftotext to read the PDF back, so it is skipped without it.
    if (!ui_test::popplerInstalled()) GTEST_SKIP() << "pdftotext is not installed";
    frmMain& w = startArea();
    frmMenkei& t = openArea(w);
    // The index is padded to two digits, so each row's text is unique and no row's text is found
    // inside another's.
    for (int i = 0; i < 60; ++i) t.List2->addItem(QString("row %1 境界点").arg(i, 2, 10, QChar('0')));
    const QString pdf = folder.path() + "/area.pdf";
    platform::qt::QtPlatform qt(folder.path());
    qt.printToPdf(pdf);
    // Only this one print goes through the real Qt platform. The pointer is cleared right after so
    // later prints go back to the recording printer.
    sp.printingPlatform = &qt;
    sp.choosePrinterNext(platform::cdlLandscape);
    t.Command3[3]->click();
    sp.printingPlatform = nullptr;
    // pdftotext runs with -layout and writes the text to standard output ("-").
    const QString text = ui_test::pdfText({"-layout", pdf, "-"});
    int last = -1;
    for (int i = 0; i < 60; ++i) {
        // indexOf gives -1 for a missing row, and last starts at -1. So a missing row fails the
        // check, and each row must also appear after the one before it.
        const int at = text.indexOf(QString("row %1 境界点").arg(i, 2, 10, QChar('0')));
        EXPECT_GT(at, last) << i;
        last = at;
    }
}

}  // namespace
