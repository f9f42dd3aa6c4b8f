// The Hokkaido tool's save and print from the window: SIMA or listing by the name's ending after a file
// run, a failing save that keeps the user's file, and real prints to PDF read back with pdftotext.
#include "hokkaido_fixture.h"
#include "held_point_records.h"
#include "pdf_text.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"
#include "runtime/sjis.h"
#include "support/file_size_limit.h"
#include "support/parfile_generator.h"
#include "tools/hokkaido/hokkaido_rows.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fstream>
#include <sstream>

using platform::MsgResult;
using ui_test::pdfText;
namespace hk = tools::hokkaido;

namespace {

// Reads the whole file in binary mode, so CRLF endings and CP932 bytes come back exactly as
// written and can be compared byte for byte.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Strips leading and trailing blanks only, not tabs; an empty or all-blank input gives "". For
// example, "  12.5 " gives a = 2 and a last non-blank at 5, so the length is 5 - 2 + 1 = 4 and the
// result is "12.5".
std::string trimmed(std::string_view t)
{
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(t.substr(a, t.find_last_not_of(' ') - a + 1));
}

class HokkaidoOutputTest : public hokkaido_test::HokkaidoWindowFixture {
protected:
    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    // The text of row i of the tool's list, as std::string for comparison with file contents.
    std::string row(int i) const { return widgets::s(tool->List1->item(i)->text()); }
    // A SIMA run of three points with a parcel record after the points.
    frmD& openWithRun()
    {
        frmD& d = open();
        writeLines(path("in.sim"), {"G00,03,x", "A01,11,P1,504545.455,211818.182,,", "A01,12,P2,454545.455,181818.182,,",
                                    "A01,13,P3,374545.455,141818.182,,", "A99,", "D00,1,parcel,1,", "B01,11,P1,"});
        // The scripted platform answers the next file dialog with this path, so the path is queued
        // before the click that opens the dialog.
        sp.chooseNextFile(path("in.sim"));
        d.Command2->click();
        return d;
    }
};

TEST_F(HokkaidoOutputTest, SaveWritesSimaOrTheListingByTheNamesEnding)
{
    frmD& d = openWithRun();
    ASSERT_EQ(d.List1->count(), 3);

    // The callback inspects the save dialog itself: its title, the two filters in the order "SIMA
    // first, CSV second", and the overwrite prompt.
    sp.chooseNextFile(path("out.SIM"), [](const platform::CommonDialog& dialog) {
        EXPECT_EQ(dialog.dialogTitle, "保存");
        EXPECT_EQ(dialog.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim|ｶﾝﾏ区切り (*.csv)|*.csv");
        EXPECT_TRUE(dialog.overwritePrompt);
    });
    d.Command3->click();
    // The expected SIMA is built from the header lines, then one A01 record per row, numbered 11
    // to 13 as in the input, with fields 4 and 5 of that row trimmed. Then come A99, a blank line,
    // and the parcel records carried over from the run file unchanged.
    std::string sima = "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系：13系\r\nZ00,/日本測地系座標データ/,\r\nA00,\r\n";
    for (int i = 0; i < 3; ++i)
        sima += "A01," + std::to_string(11 + i) + ",P" + std::to_string(i + 1) + "," + trimmed(hk::rowField(row(i), 4)) +
                "," + trimmed(hk::rowField(row(i), 5)) + ",,\r\n";
    sima += "A99,\r\n\r\nD00,1,parcel,1,\r\nB01,11,P1,\r\n";
    // The save writes CP932, so it is converted to UTF-8 before being compared with the literal.
    EXPECT_EQ(rt::cp932ToUtf8(bytesOf(path("out.SIM"))), sima);

    // The same rows saved under a ".csv" ending give the listing instead of SIMA.
    sp.chooseNextFile(path("out.csv"));
    d.Command3->click();
    const std::string listing = rt::cp932ToUtf8(bytesOf(path("out.csv")));
    // The banner is 49 "_/" pairs, which is 98 characters, plus CRLF, so the first 100 characters
    // are exactly the first line.
    EXPECT_EQ(listing.substr(0, 100), [] {
        std::string banner;
        for (int i = 0; i < 49; ++i) banner += "_/";
        return banner + "\r\n";
    }());
    // The listing ends with the last row's text as it stands in the list, followed by CRLF.
    EXPECT_EQ(listing.substr(listing.size() - (row(2).size() + 2)), row(2) + "\r\n");
    // Twelve newlines in all: nine lines before the rows and one for each of the three rows.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 9 + 3);
    // Neither save may raise a message box.
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(HokkaidoOutputTest, AFailingSaveKeepsTheOldFileAndSaysSo)
{
    frmD& d = openWithRun();
    const std::string old = path("old.csv");
    // A file the user already has, which the failing save must leave byte for byte as it was.
    testing_support::writeFileBytes(old, "the user's listing\r\n");
    sp.chooseNextFile(old);
    // Answers the failure message that the save is expected to show.
    sp.answerNext(MsgResult::Ok);
    {
        // The save runs under FileSizeLimit(64) so that writing fails. The inner block lifts the
        // limit again before the checks and the later click.
        testing_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        d.Command3->click();
    }
    ASSERT_EQ(sp.boxes.size(), 1u);
    // rfind(..., 0) == 0 is a starts-with test: the message must begin with the standard
    // save-failed text for this path, and any detail may follow it.
    EXPECT_EQ(sp.boxes[0].text.rfind(core::saveFailedMessage(old, ""), 0), 0u) << sp.boxes[0].text;
    EXPECT_EQ(bytesOf(old), "the user's listing\r\n");

    // an empty list saves nothing and asks nothing
    d.List1->clear();
    // With no rows, Command3 must open no dialog. scriptDone confirms that every queued answer was
    // used, and the dialog count stays at two: the run's dialog and the failed save's.
    d.Command3->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(sp.dialogs.size(), 2u);
}

// A point record whose X or Y is not a number gets no row, and the SIMA save writes it back unchanged in
// its place, also when it is saved over the file it was read from; erasing the list lets it go.
TEST_F(HokkaidoOutputTest, PointRecordsNotReadGoBackIntoTheSimaSaveInTheirPlaces)
{
    frmD& d = open();
    const std::vector<std::string> head = {"G00,03,x", "A00,"};
    // P2 carries a 0.0 height field, so the held-record cases are mixed among records that differ
    // in their trailing fields.
    const std::vector<std::string> points = {"A01,1,P1,504545.455,211818.182,,", "A01,2,P2,454545.455,181818.182,0.0,"};
    const std::vector<std::string> tail = {"A99,", "D00,1,parcel,1,", "B01,1,P1,"};
    auto texts = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < d.List1->count(); ++i) out.push_back(row(i));
        return out;
    };
    auto runFile = [&](const std::string& file) {
        sp.chooseNextFile(file);
        d.Command2->click();
    };
    auto save = [&](const std::string& file) {
        sp.chooseNextFile(file);
        d.Command3->click();
        return bytesOf(file);
    };
    // Erasing asks for confirmation first, hence the queued Yes. The boxes are cleared so that
    // later checks of sp.boxes only see new messages.
    auto erase = [&] {
        sp.answerNext(MsgResult::Yes);
        d.Command4->click();
        ASSERT_EQ(d.List1->count(), 0);
        sp.boxes.clear();
    };

    // The file without held records gives the reference rows and the reference SIMA that every
    // case is compared against.
    writeLines(path("good.sim"), ui_test::linesWithHeld(head, points, tail, {}));
    runFile(path("good.sim"));
    const std::vector<std::string> goodRows = texts();
    ASSERT_EQ(goodRows.size(), 2u);
    const std::string reference = save(path("good_out.sim"));
    erase();

    // Each case adds point records the tool cannot read. The list must match the good run exactly,
    // and the save must equal the reference with the held records put back where simaWithHeld
    // places them.
    for (const ui_test::HeldRecordCase& c : ui_test::heldRecordCases()) {
        SCOPED_TRACE(c.what);
        writeLines(path("in.sim"), ui_test::linesWithHeld(head, points, tail, c.held));
        runFile(path("in.sim"));
        EXPECT_EQ(texts(), goodRows) << "the list as before";
        // Saving over in.sim, the file just read, checks that the held records survive when the
        // source itself is overwritten.
        EXPECT_EQ(save(path("in.sim")), ui_test::simaWithHeld(reference, c.held));
        EXPECT_TRUE(sp.boxes.empty());
        erase();
    }

    // the records went with the erased rows: a typed point saves alone
    typePoint(d, "T1", "504545.455", "211818.182");
    d.Command1->click();
    ASSERT_EQ(d.List1->count(), 1);
    // After the erase only the typed point remains, so no text from the held cases may reach this
    // save.
    const std::string typed = save(path("typed.sim"));
    EXPECT_EQ(typed.find("SHORT"), std::string::npos) << typed;
    EXPECT_EQ(typed.find("NOY"), std::string::npos) << typed;
}

TEST_F(HokkaidoOutputTest, PrintsPagesOfTheTargetsRowsWithTheHeaderOnEach)
{
    // The test reads the printed PDF back with pdftotext, so it is skipped when that tool cannot
    // be found.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // Target 2 prints 50 rows per page in landscape; the other targets print 80 in portrait. So 80
    // rows make one page, 81 make two, 100 make two, and 101 make three. The case with ken set
    // also checks the unit captions and the position on the page.
    struct Case {
        int target;
        bool ken;
        int rows;
        int pages;
        bool landscape;
        int headerLines;
    } cases[] = {
        {0, false, 80, 1, false, 9}, {0, false, 81, 2, false, 9}, {2, false, 100, 2, true, 15},
        {2, false, 101, 3, true, 15}, {3, true, 3, 1, false, 8},
    };
    frmD& d = open();
    // printOffsetY is shared print state; it is set to 5 for the position check and restored after
    // the loop.
    const std::string savedOffset = output::printOffsetY;
    output::printOffsetY = "5";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + "/" + std::to_string(c.rows));
        // Check1 toggles on each click, so it is clicked only when its state differs from the
        // case.
        if (d.Check1->isChecked() != c.ken) d.Check1->click();
        d.Option1[c.target]->click();
        d.List1->clear();
        // Rows are named R001, R002 and so on (three digits, zero-padded), which is what the row
        // regex below counts.
        for (int i = 1; i <= c.rows; ++i) d.List1->addItem(QString("R%1              ,  1.0,  2.0").arg(i, 3, 10, QChar('0')));

        const QString pdf = folder.path() + QString("/print%1-%2.pdf").arg(c.target).arg(c.rows);
        // A real Qt platform prints into the PDF file. It is handed to the scripted platform only
        // for the print click, then taken back.
        platform::qt::QtPlatform qt(folder.path());
        qt.printToPdf(pdf);
        sp.printingPlatform = &qt;
        sp.boxes.clear();
        // Answers the page-count box the print shows before printing.
        sp.answerNext(MsgResult::Ok);
        d.Command8->click();
        sp.printingPlatform = nullptr;
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "A4で " + std::to_string(c.pages) + " ページになります。");
        EXPECT_EQ(sp.boxes[0].title, "印刷");

        // pdftotext ends each page with a form feed, so splitting on it leaves empty trailing
        // pieces, which are dropped before the pages are counted.
        QStringList pages = pdfText({"-layout", pdf, "-"}).split('\f');
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        ASSERT_EQ(pages.size(), c.pages);
        int printed = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
            const int rowsHere = static_cast<int>(lines.filter(QRegularExpression("^\\s*R\\d{3}")).size());
            // Each page holds the remaining rows up to its capacity. For example, 101 rows on
            // target 2 give 50, 50, 1.
            EXPECT_EQ(rowsHere, std::min(c.rows - printed, c.target == 2 ? 50 : 80)) << p;
            printed += rowsHere;
            // The header repeats on every page, not only on the first.
            EXPECT_TRUE(pages[p].contains("変換プログラム：Tolv TOOL 4 Ver.")) << p;
            EXPECT_TRUE(pages[p].contains("平面直角座標系： 13 系")) << p;
        }
        // Only the first page's bounding boxes are read; width greater than height means the page
        // is landscape.
        const QString bbox = pdfText({"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        const auto m = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)">)re").match(bbox);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toDouble() > m.captured(2).toDouble(), c.landscape);
        if (c.ken) {
            // with the vertical offset 5 the first line (" 変換プログラム…", one blank) lies 15 + 5 mm down and
            // the lines start 20 mm in, both from the corner of the printable area (Qt's PDF margin 3.53 mm)
            constexpr double mm = 72 / 25.4;
            const auto first =
                QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re").match(bbox);
            ASSERT_TRUE(first.hasMatch());
            EXPECT_NEAR(first.captured(2).toDouble(), (3.53 + 20) * mm, 0.5 * mm);
            EXPECT_NEAR(first.captured(1).toDouble() - 4, (3.53 + 20) * mm, 0.5 * mm);
            EXPECT_TRUE(pages[0].contains("道庁座標(間)"));
            EXPECT_TRUE(pages[0].contains(QRegularExpression("原点座標：X=\\S+ Y=\\S+ \\(間\\)")));
            EXPECT_FALSE(pages[0].contains("道庁座標(m)"));
        }
    }
    output::printOffsetY = savedOffset;
}

}  // namespace
