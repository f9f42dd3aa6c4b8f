// "印刷(&F)": the question and its page estimate, both Cancel paths, the printed pages (headers, rows,
// positions, page breaks) on a recording printer, the rows-setting check and a failing printer.
#include "conversion_fixture.h"

#include "core/approval_notice.h"
#include "core/shared_state.h"
#include "output/print_header.h"
#include "output/print_settings.h"

namespace ui_test {
namespace {

using core::CoordinateRoute;
using widgets::q;
using platform::MsgResult;

// The twelve values of a row for routes that show both coordinate systems. Kind 2 uses only the
// first six, and XyToXy and BlToBl use a shorter list of four.
const std::vector<std::string> fullValues = {"-1234.567", "5678.901", "355959.12345", "1395959.12345", "+00010.123",
                                             "0.99990000", "-1230.000", "5670.000", "355958.00000", "1395958.00000",
                                             "+00010.000", "0.99990001"};

class PrintPointListTest : public PointConversionTest {
protected:
    // Opens a fresh window, picks the kind, plane datum and route, and adds `rows` list rows. Only
    // row 2 carries the "3par" suffix. The window is shown, activated and given a pass of events
    // so that setFocus and QApplication::focusWidget behave as they do for a visible, active
    // window.
    frmMain& prepare(int kind, CoordinateRoute route, int rows, int planeDatum = 3)
    {
        frmMain& w = open();
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        chooseKind(kind, planeDatum);
        chooseRoute(route);
        const std::vector<std::string> values =
            kind == 2 ? std::vector<std::string>(fullValues.begin(), fullValues.begin() + 6)
            : route == CoordinateRoute::XyToXy || route == CoordinateRoute::BlToBl
                ? std::vector<std::string>{"-1234.567", "5678.901", "-1230.000", "5670.000"}
                : fullValues;
        for (int i = 1; i <= rows; ++i)
            w.List1->addItem(q(expectedRow("P" + std::to_string(i), values, i == 2 ? "3par" : "")));
        // The line height the recording printer reports. The page plan derives the pitch and the
        // page fit from it.
        sp.recordingPrinter.lineHeight = 3.10;
        return w;
    }
    // The question answered OK, the print-setup dialog confirmed in its preset orientation.
    void confirmBoth(int orientation)
    {
        // The question box's answer is queued before the print-setup answer, because
        // printPointList asks the question first.
        sp.answerNext(MsgResult::Ok);
        sp.choosePrinterNext(orientation);
    }
    testing_support::RecordingPrinter& printer() { return sp.recordingPrinter; }
};

// Expected question text, with lines separated by CRLF. Font, size and vertical offset are the
// defaults; lines per page, paper phrase, page count and horizontal offset vary.
std::string question(const std::string& lines, const std::string& paper, int pages, const std::string& px = "0")
{
    return "フォント：ＭＳ 明朝\r\nフォントサイズ：8\r\n１ページの行数：" + lines + "\r\n縦オフセット：0\r\n横オフセット：" + px +
           "\r\n" + paper + std::to_string(pages) + " ページになります。(概算)";
}

TEST_F(PrintPointListTest, QuestionEstimatesPagesAndCancelGoesToPointName)
{
    struct Case {
        int kind;
        CoordinateRoute route;
        int rows;
        std::string text;
    };
    // Routes showing both systems print landscape at 53 rows per page for kinds 0 and 1. Other
    // routes, and kind 2 always, print portrait at 79. Pages are rows divided by that count,
    // rounded up: 54 at 53 gives 2, 80 at 79 gives 2, 53 at 79 gives 1.
    const Case cases[] = {
        {0, CoordinateRoute::XyToXyAndBl, 53, question("53", "A4横で ", 1)},
        {0, CoordinateRoute::XyToXyAndBl, 54, question("53", "A4横で ", 2)},
        {1, CoordinateRoute::BlToBlAndXy, 80, question("53", "A4横で ", 2)},
        {0, CoordinateRoute::XyToXy, 53, question("79", "A4縦で ", 1)},
        {1, CoordinateRoute::BlToBl, 54, question("79", "A4縦で ", 1)},
        {0, CoordinateRoute::XyToXy, 80, question("79", "A4縦で ", 2)},
        {2, CoordinateRoute::XyToXyAndBl, 53, question("79", "A4縦で ", 1)},
        {2, CoordinateRoute::BlToBlAndXy, 80, question("79", "A4縦で ", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmMain& w = prepare(c.kind, c.route, c.rows);
        // Focus is put elsewhere first, so moving it to txtP after Cancel is observable.
        w.txtX->setFocus();
        sp.answerNext(MsgResult::Cancel);
        click(w.Command5);
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.text);
        EXPECT_EQ(sp.boxes[0].title, "印刷");
        EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(QApplication::focusWidget(), w.txtP);
        // Cancel at the question stops before the print-setup dialog and before any printer call.
        EXPECT_TRUE(sp.printerDialogs.empty());
        EXPECT_TRUE(printer().calls.empty());
        sp.boxes.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, EmptyListOnlyMovesTheFocus)
{
    // A list with no rows shows no question at all, yet the focus still moves to txtP.
    frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, 0);
    w.txtX->setFocus();
    w.printPointList();
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.txtP);
}

TEST_F(PrintPointListTest, CancelledSetupPrintsNothingAndKeepsTheFocus)
{
    frmMain& w = prepare(0, CoordinateRoute::XyToXy, 5);
    w.txtX->setFocus();
    sp.answerNext(MsgResult::Ok);
    // std::nullopt cancels the setup dialog. For XyToXy the dialog is preset to portrait.
    sp.choosePrinterNext(std::nullopt, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.orientation, platform::cdlPortrait);
    });
    w.printPointList();
    // Paper and orientation are recorded on the printer even though the setup is cancelled, but no
    // text is drawn.
    EXPECT_EQ(printer().calls, (std::vector<std::string>{"paper A4", "orientation 1"}));
    EXPECT_TRUE(printer().texts.empty());
    EXPECT_EQ(QApplication::focusWidget(), w.txtX);
}

TEST_F(PrintPointListTest, LandscapePagesBreakAfterNRowsUnderTheirHeader)
{
    frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, 54);
    w.Text2[0]->setText("2");   // vertical offset
    w.Text2[1]->setText("33");  // horizontal offset: shown, not used, not replaced
    sp.answerNext(MsgResult::Ok);
    sp.choosePrinterNext(platform::cdlLandscape, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.orientation, platform::cdlLandscape);
    });
    w.printPointList();
    EXPECT_NE(sp.boxes[0].text.find("横オフセット：33\r\n"), std::string::npos);
    EXPECT_EQ(output::printOffsetX, "33");

    const auto& calls = printer().calls;
    ASSERT_GE(calls.size(), 4u);
    // 54 rows at 53 per page need exactly one page break, and the document is closed with "end".
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "newPage"), 1);
    EXPECT_EQ(calls.back(), "end");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "font ＭＳ 明朝 8 0"), calls.end());

    const std::vector<std::string> page1 = printer().pageLines(1), page2 = printer().pageLines(2);
    // 14 header lines repeat on each page: page 1 holds 53 rows, page 2 the one left over.
    ASSERT_EQ(page1.size(), 14u + 53u);
    ASSERT_EQ(page2.size(), 14u + 1u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(page1[static_cast<size_t>(i)], page2[static_cast<size_t>(i)]);
    std::string banner;
    // The banner line is "_/" repeated 100 times, 200 characters.
    for (int i = 0; i < 100; ++i) banner += "_/";
    EXPECT_EQ(page1[0], banner);
    for (int i = 0; i < 53; ++i) EXPECT_EQ(page1[14 + static_cast<size_t>(i)], row(i));
    EXPECT_EQ(page2[14], row(53));
    // row(1) is list row 2, the only one prepare gave the "3par" suffix.
    EXPECT_EQ(row(1).substr(row(1).size() - 4), "3par");

    // every line from 0 mm, the first at 15 + 2 mm, then at one pitch
    const double pitch = printer().texts[1].top - printer().texts[0].top;
    for (const auto& t : printer().texts) {
        EXPECT_DOUBLE_EQ(t.x, 0);
    }
    const auto& texts = printer().texts;
    const auto secondPage = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.page == 2; });
    ASSERT_NE(secondPage, texts.begin());
    ASSERT_NE(secondPage, texts.end());
    // 17 is the 15 mm first line plus the vertical offset of 2 set above, and page 2 starts at the
    // same place.
    EXPECT_DOUBLE_EQ(texts[0].top, 17);
    EXPECT_DOUBLE_EQ(secondPage->top, 17);  // the first line of page 2
    EXPECT_GT(pitch, 2.68);
    EXPECT_LE(pitch, 3.10);
    // The last row of page 1 plus one line height still fits within the page height.
    EXPECT_LE(std::prev(secondPage)->top + 3.10, printer().pageHeight) << "the last row of page 1 stays on it";
}

TEST_F(PrintPointListTest, LeftPositionsAndOffsetsByLayout)
{
    struct Case {
        int kind;
        CoordinateRoute route;
        int orientation;
        double x;
        const char* offsetY;
        double top;
    };
    // Portrait XyToXy lines start at 15 and kind 2 lines start at 10, with the top at 15 plus the
    // vertical offset (15 - 3 = 12). The horizontal offset of -7 moves no line in any case.
    const Case cases[] = {
        {0, CoordinateRoute::XyToXy, platform::cdlPortrait, 15, "-3", 12},
        {2, CoordinateRoute::BlToBlAndXy, platform::cdlPortrait, 10, "0", 15},
        {1, CoordinateRoute::BlToBlAndXy, platform::cdlLandscape, 0, "abc", 0},  // not a number: the top
    };
    for (const Case& c : cases) {
        // c.x differs between the cases, so it names each one.
        SCOPED_TRACE(c.x);
        frmMain& w = prepare(c.kind, c.route, 3);
        w.Text2[0]->setText(c.offsetY);
        w.Text2[1]->setText("-7");
        confirmBoth(c.orientation);
        w.printPointList();
        ASSERT_FALSE(printer().texts.empty());
        for (const auto& t : printer().texts) EXPECT_DOUBLE_EQ(t.x, c.x);
        EXPECT_DOUBLE_EQ(printer().texts[0].top, c.top);
        printer().texts.clear();
        printer().calls.clear();
        sp.boxes.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, PortraitAndPlanePagesHold79Rows)
{
    for (int kind : {0, 2}) {
        frmMain& w = prepare(kind, kind == 2 ? CoordinateRoute::XyToXyAndBl : CoordinateRoute::XyToXy, 80);
        // Portrait page size for the recording printer, so 79 rows plus the header fit on page 1.
        printer().pageWidth = 202.94;
        printer().pageHeight = 289.94;
        confirmBoth(platform::cdlPortrait);
        w.printPointList();
        // Kind 2 prints a 12-line header, the others 14. Row index 79 is the 80th row, alone on
        // page 2.
        const size_t header = kind == 2 ? 12 : 14;
        EXPECT_EQ(printer().pageLines(1).size(), header + 79);
        EXPECT_EQ(printer().pageLines(2).size(), header + 1);
        EXPECT_EQ(printer().pageLines(2).back(), row(79));
        printer().texts.clear();
        printer().calls.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, HeaderOfEveryKindAndRoute)
{
    // lines is the header length. probe is the index of one header line checked word for word; the
    // whole header is then compared with printHeaderLines.
    struct Case {
        int kind, planeDatum;
        CoordinateRoute route;
        bool inverse;
        size_t lines;
        size_t probe;
        std::string text;
    };
    const Case cases[] = {
        {0, 3, CoordinateRoute::XyToXyAndBl, true, 14, 11,
         std::string(21, ' ') + "世界測地系 " + std::string(78, '>') + " 日本測地系 " + std::string(78, '>')},
        {1, 3, CoordinateRoute::BlToBlAndXy, false, 14, 4, " 測地系：世界測地系"},
        {0, 3, CoordinateRoute::XyToXy, false, 14, 3, " 平面直角座標系： 9 系"},
        {0, 3, CoordinateRoute::BlToBl, false, 15, 3, " 入力値：ddmmss.sssss"},
        {1, 3, CoordinateRoute::XyToXy, false, 14, 5, " 計算値に「-9999.」がある行は，補正されなかった行です。"},
        {1, 3, CoordinateRoute::BlToBl, false, 15, 12, "                          変動前 (入力値)                   変動後 (計算値)"},
        {2, 4, CoordinateRoute::XyToXyAndBl, false, 12, 2, " 測地系：日本測地系"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmMain& w = prepare(c.kind, c.route, 1, c.planeDatum);
        w.chkInv->setChecked(c.inverse);
        // The setup is confirmed in the orientation each route presets, landscape for the two
        // routes showing both systems.
        confirmBoth(c.route == CoordinateRoute::XyToXyAndBl || c.route == CoordinateRoute::BlToBlAndXy
                        ? platform::cdlLandscape
                        : platform::cdlPortrait);
        w.printPointList();
        const std::vector<std::string> page = printer().pageLines(1);
        // One list row follows the header.
        ASSERT_EQ(page.size(), c.lines + 1);
        EXPECT_EQ(page[c.probe], c.text);
        EXPECT_EQ(page[1], " 変換プログラム：Tolv TOOL 4 Ver.4.7.0");
        output::PrintHeaderInput in;
        in.kind = static_cast<core::ConversionKind>(c.kind);
        in.planeDatum = static_cast<core::PlaneDatum>(c.planeDatum);
        in.route = c.route;
        in.inverse = c.inverse;
        in.zoneNo = 9;
        in.parPath = core::parPath;
        in.parVersion = core::parVersion;
        in.versionMajor = 4;
        in.versionMinor = 7;
        const std::vector<std::string> expected = output::printHeaderLines(in);
        // The header must equal printHeaderLines for the same kind, datum, route and inverse flag,
        // with zone 9 and version 4.7.
        EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + static_cast<long>(c.lines)), expected);
        printer().texts.clear();
        printer().calls.clear();
        sp.boxes.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, InvalidRowsSettingIsReported)
{
    // Zero, a non-number, a negative, a fraction and an empty box are all refused with the same
    // message.
    for (const char* bad : {"0", "abc", "-2", "2.5", ""}) {
        SCOPED_TRACE(bad);
        frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, 3);
        w.Text2[2]->setText(bad);
        w.txtX->setFocus();
        sp.answerNext(MsgResult::Ok);
        w.printPointList();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "１ページの行数（印刷設定の「行数」）が正しくありません。\r\n"
                                    "「ｵﾌﾟｼｮﾝ」の「印刷設定」で1以上の整数を指定してください。");
        EXPECT_EQ(sp.boxes[0].title, "印刷");
        EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(QApplication::focusWidget(), w.txtP);
        // The rows setting is checked before any printer setup, so the printer sees no call.
        EXPECT_TRUE(printer().calls.empty());
        sp.boxes.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, FailingPrinterShowsTheFailedPrintAndAborts)
{
    struct Case {
        const char* what;
        bool begin, newPage, end;
        int rows;
    };
    // A new page is only started with more than 53 rows, so that case uses 54. The others fail at
    // begin or at end with 3 rows.
    const Case cases[] = {{"start", true, false, false, 3}, {"new page", false, true, false, 54}, {"end", false, false, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, c.rows);
        printer().failBegin = c.begin;
        printer().failNewPage = c.newPage;
        printer().failEnd = c.end;
        confirmBoth(platform::cdlLandscape);
        // confirmBoth answers the question and the setup, and this third answer closes the
        // failed-print box.
        sp.answerNext(MsgResult::Ok);
        w.printPointList();
        ASSERT_EQ(sp.boxes.size(), 2u);
        EXPECT_EQ(sp.boxes[1].text, "印刷できませんでした。");
        EXPECT_EQ(sp.boxes[1].title, "印刷");
        EXPECT_EQ(sp.boxes[1].buttons, platform::MsgButtons::Ok);
        // Every failure point ends the document with "abort".
        EXPECT_EQ(printer().calls.back(), "abort");
        if (c.newPage) {
            EXPECT_TRUE(printer().pageTexts(2).empty());
        }
        // A fresh recording printer clears the failure flags and records for the next case.
        printer() = testing_support::RecordingPrinter();
        sp.boxes.clear();
        window.reset();
    }
}

TEST_F(PrintPointListTest, SizeThatIsNotANumberPrintsAtEightPoints)
{
    frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, 1);
    // printFontSize is a global, so it is restored at the end to keep later tests at the default
    // size.
    output::printFontSize = "abc";
    sp.answerNext(MsgResult::Ok);
    sp.choosePrinterNext(platform::cdlLandscape);
    w.printPointList();
    EXPECT_NE(std::find(printer().calls.begin(), printer().calls.end(), "font ＭＳ 明朝 8 0"), printer().calls.end());
    output::printFontSize = output::defaultPrintFontSize;
}

TEST_F(PrintPointListTest, WideLinesAreCondensedToTheWidth)
{
    frmMain& w = prepare(0, CoordinateRoute::XyToXyAndBl, 1);
    // 201 half-width characters at 1.5875 mm are 319.09 mm. The width 289.94 mm is 90.86 percent
    // of that, so the expected "stretch 90" is that ratio taken down to a whole percent.
    printer().halfWidth = 1.5875;  // 9 pt
    confirmBoth(platform::cdlLandscape);
    w.printPointList();
    // the widest line is the row, 201 characters with the blank after its last value: 319.1 mm on 289.94
    EXPECT_NE(std::find(printer().calls.begin(), printer().calls.end(), "stretch 90"), printer().calls.end())
        << ::testing::PrintToString(printer().calls);
}

}  // namespace
}  // namespace ui_test
