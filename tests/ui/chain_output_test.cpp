// The chain tool's save and print from the window: a save that fails keeps the user's file and says so,
// two saves of one list give the same bytes, and real prints through Qt's printer into a PDF read back
// with pdftotext (skipped without it): the pages, the header on each, the vertical print offset and the
// whole 132-character row on the paper.
#include "chain_fixture.h"
#include "held_point_records.h"

#include "core/shared_messages.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"
#include "support/file_size_limit.h"
#include "support/kml_check.h"

#include <QRegularExpression>
#include <QString>

#include <filesystem>

using namespace chain_test;

namespace {

class ChainOutputTest : public ChainWindowTest {
protected:
    std::string listingBytes(const std::string& name)
    {
        const std::string path = dir + "/" + name;
        sp.chooseNextFile(path);
        w->Command2->click();
        return slurp(path);
    }
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ChainOutputTest, AFailingSaveKeepsTheOldFileAndSaysSo)
{
    run(simaFile("in.sim"));
    ASSERT_EQ(w->List1->count(), 3);
    for (const char* name : {"old.sim", "old.csv"}) {
        SCOPED_TRACE(name);
        const std::string old = dir + "/" + name;
        testing_support::writeFileBytes(old, "the user's file\r\n");
        const std::vector<std::string> before = folderEntries();
        sp.boxes.clear();
        sp.chooseNextFile(old);
        sp.answerNext(MsgResult::Ok);
        {
            testing_support::FileSizeLimit limit(64);
            ASSERT_TRUE(limit.ok());
            w->Command2->click();
        }
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text.rfind(core::saveFailedMessage(old, ""), 0), 0u) << sp.boxes[0].text;
        EXPECT_EQ(slurp(old), "the user's file\r\n");
        EXPECT_EQ(folderEntries(), before) << "no partial file left beside it";
    }
    // the list is untouched and a save then succeeds
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_NE(listingBytes("old.csv"), "the user's file\r\n");
}

TEST_F(ChainOutputTest, SavingTwiceGivesTheSameBytes)
{
    run(simaFile("in.sim"));
    ASSERT_EQ(w->List1->count(), 3);
    for (const char* ending : {".sim", ".csv"}) {
        SCOPED_TRACE(ending);
        const std::string first = listingBytes(std::string("a") + ending);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(listingBytes(std::string("b") + ending), first);
        // over the file the first save wrote
        EXPECT_EQ(listingBytes(std::string("a") + ending), first);
    }
    EXPECT_TRUE(sp.boxes.empty());
}

// A point record whose X or Y is not a number gets no row, and the SIMA save writes it back unchanged in
// its place, also when it is saved over the file it was read from.
TEST_F(ChainOutputTest, PointRecordsNotReadGoBackIntoTheSimaSaveInTheirPlaces)
{
    const auto [x1, y1] = zone6(34.70, 136.30);
    const auto [x2, y2] = zone6(34.71, 136.40);
    auto t = [](double v) { return std::to_string(v); };
    const std::vector<std::string> head = {"Z00,/現場/,", "G00,03,平面直角座標系：6系", "A00,"};
    const std::vector<std::string> points = {"A01,1,P1," + t(x1) + "," + t(y1) + ",,",
                                             "A01,2,P2," + t(x2) + "," + t(y2) + ",1.5,"};
    const std::vector<std::string> tail = {"A99,", "D00,1,ﾌﾞﾛｯｸ,1,", "B01,1,P1,"};
    auto erase = [&] {
        sp.answerNext(MsgResult::Yes);
        w->Command3->click();
        ASSERT_EQ(w->List1->count(), 0);
        sp.boxes.clear();
    };

    run(put("good.sim", ui_test::linesWithHeld(head, points, tail, {})));
    const std::vector<std::string> goodRows = rows();
    ASSERT_EQ(goodRows.size(), 2u);
    const std::string reference = listingBytes("good_out.sim");
    erase();

    for (const ui_test::HeldRecordCase& c : ui_test::heldRecordCases()) {
        SCOPED_TRACE(c.what);
        const std::string input = put("in.sim", ui_test::linesWithHeld(head, points, tail, c.held));
        run(input);
        EXPECT_EQ(rows(), goodRows) << "the list as before";
        EXPECT_EQ(listingBytes("in.sim"), ui_test::simaWithHeld(reference, c.held));
        EXPECT_TRUE(sp.boxes.empty());
        erase();
    }
}

// A row of the inverse direction for a point inside the deformation grid and off the datum grid: its
// second note stands in the last six of its 132 characters.
std::string fullRow(int i)
{
    char name[17];
    std::snprintf(name, sizeof name, "R%03d            ", i);
    return std::string(name) + ",    -12345.6789,     23456.7891,    -12344.1234,     23457.9876,      ," +
           "    -12700.5555,     23800.4444,[3par]";
}

struct PdfWord {
    double xMin, yMin, xMax;
    QString text;
};

// The words of each page of `pdftotext -bbox`, in reading order, and the page width in points.
std::vector<std::vector<PdfWord>> pdfWords(const QString& bbox, double& pageWidth)
{
    std::vector<std::vector<PdfWord>> pages;
    const QRegularExpression tag(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = tag.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pageWidth = m.captured(1).toDouble();
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back({m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                    m.captured(5)});
        }
    }
    return pages;
}

TEST_F(ChainOutputTest, PrintedPagesReadBackFromThePdf)
{
    if (!testing_support::runTool("pdftotext", "-v").available) GTEST_SKIP() << "pdftotext is not installed";
    constexpr double mm = 72 / 25.4;
    constexpr double pdfMargin = 3.53;  // Qt's PDF printer: the printable area's corner, mm from the paper's
    const std::string savedOffset = output::printOffsetY;
    output::printOffsetY = "10";
    w->Check2->click();  // inverse rows
    struct Case {
        int rows, pages;
    } const cases[] = {{80, 1}, {81, 2}, {160, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        w->List1->clear();
        w->List2->clear();
        for (int i = 1; i <= c.rows; ++i) {
            w->List1->addItem(QString::fromStdString(fullRow(i)));
            w->List2->addItem(QString::number(i));
        }
        const QString pdf = QString::fromStdString(dir) + QString("/chain%1.pdf").arg(c.rows);
        platform::qt::QtPlatform qt(QString::fromStdString(dir));
        qt.printToPdf(pdf);
        sp.printingPlatform = &qt;
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        w->Command7->click();
        sp.printingPlatform = nullptr;
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, "A4縦で " + std::to_string(c.pages) + " ページになります。");

        const auto text = testing_support::runTool("pdftotext", "-layout '" + pdf.toStdString() + "' -", false);
        QStringList pages = QString::fromStdString(text.output).split('\f');
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        ASSERT_EQ(pages.size(), c.pages);
        int printed = 0;
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 14);
            EXPECT_TRUE(lines[0].trimmed().startsWith("_/_/_/")) << "the header first";
            EXPECT_TRUE(pages[p].contains("世界測地系(地殻変動後)→世界測地系(地殻変動前)→日本測地系"));
            const QStringList rowLines = lines.filter(QRegularExpression("^\\s*R\\d{3}"));
            EXPECT_EQ(rowLines.size(), std::min(c.rows - printed, 80));
            for (const QString& l : rowLines) {
                const int i = l.trimmed().mid(1, 3).toInt();
                EXPECT_EQ(l.simplified(), QString::fromStdString(fullRow(i)).simplified()) << "the whole row";
                EXPECT_EQ(i, ++printed);
            }
        }

        // positions in points from the paper's corner: each page's first line 15 + 10 mm down, every line
        // from 20 mm in, and the ends of the rule and of every row inside the printable width
        double pageWidth = 0;
        const auto words = pdfWords(QString::fromStdString(
                                        testing_support::runTool("pdftotext", "-bbox '" + pdf.toStdString() + "' -", false).output),
                                    pageWidth);
        ASSERT_EQ(static_cast<int>(words.size()), c.pages);
        const double right = pageWidth - pdfMargin * mm;
        for (int p = 0; p < c.pages; ++p) {
            const std::vector<PdfWord>& page = words[static_cast<size_t>(p)];
            ASSERT_FALSE(page.empty());
            EXPECT_NEAR(page.front().yMin, (pdfMargin + 25) * mm, 0.5 * mm);
            EXPECT_NEAR(page.front().xMin, (pdfMargin + 20) * mm, 0.5 * mm);
            double ruleEnd = 0;
            int notes = 0;
            for (const PdfWord& word : page) {
                EXPECT_LE(word.xMax, right) << word.text.toStdString();
                if (word.text.startsWith("-----")) ruleEnd = word.xMax;
                if (word.text.endsWith(",[3par]")) ++notes;  // the row's last field, not the header's note
            }
            EXPECT_GT(ruleEnd, right - 10 * mm) << "the rule of 132 characters spans the line";
            EXPECT_EQ(notes, std::min(80, c.rows - p * 80)) << "every row's last note on the paper";
        }
    }
    output::printOffsetY = savedOffset;
}

}  // namespace
