// Real prints through Qt's printer into PDF files, read back with poppler's pdftotext: 54 FullPair rows with
// the default settings, and a print after a failed one. Skipped where pdftotext is not installed.
#include "conversion_fixture.h"
#include "pdf_text.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "core/work_files.h"
#include "output/print_header.h"
#include "platform/qt/qt_platform.h"
#include "support/file_size_limit.h"
#include "support/second_instance.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>

namespace ui_test {
namespace {

using widgets::q;

QString run(const QStringList& args) { return pdfText(args); }

class PrintPdfTest : public PointConversionTest {};

TEST_F(PrintPdfTest, FiftyFourRowsOnTwoLandscapePages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    frmMain& w = open();
    chooseKind(0);
    chooseRoute(core::CoordinateRoute::XyToXyAndBl);
    const std::vector<std::string> values = {"-1234.567", "5678.901", "355959.12345", "1395959.12345", "+00010.123",
                                             "0.99990000", "-1230.000", "5670.000", "355958.00000", "1395958.00000",
                                             "+00010.000", "0.99990001"};
    for (int i = 1; i <= 54; ++i)
        w.List1->addItem(q(expectedRow("点" + std::to_string(i), values, i == 2 ? "3par" : "")));

    const QString pdf = folder.path() + "/list.pdf";
    platform::qt::QtPlatform qt(folder.path());
    qt.printToPdf(pdf);
    sp.printingPlatform = &qt;
    sp.answerNext(platform::MsgResult::Ok);
    w.printPointList();
    sp.printingPlatform = nullptr;
    ASSERT_TRUE(QFile::exists(pdf));

    // the texts, page by page
    const QStringList pages = run({"-layout", pdf, "-"}).split('\f');
    ASSERT_GE(pages.size(), 2);
    auto lines = [](const QString& page) {
        QStringList out;
        for (const QString& l : page.split('\n'))
            if (!l.trimmed().isEmpty()) out << l.trimmed().replace(QRegularExpression(" +"), " ");
        return out;
    };
    auto plain = [](const std::string& t) { return q(t).trimmed().replace(QRegularExpression(" +"), " "); };
    const QStringList page1 = lines(pages[0]), page2 = lines(pages[1]);
    ASSERT_EQ(page1.size(), 13 + 53);  // the header's empty line prints nothing
    ASSERT_EQ(page2.size(), 13 + 1);
    EXPECT_EQ(page1[1], "変換プログラム：Tolv TOOL 4 Ver.4.7.0");
    EXPECT_EQ(page1[13], plain(row(0)));
    EXPECT_EQ(page1[14], plain(row(1)));
    EXPECT_EQ(page1.last(), plain(row(52)));
    EXPECT_EQ(page2.last(), plain(row(53)));
    for (int i = 0; i < 13; ++i) EXPECT_EQ(page1[i], page2[i]);
    if (pages.size() > 2) {
        EXPECT_TRUE(pages[2].trimmed().isEmpty());
    }

    // the positions: words of page 1 in points from the paper's corner
    const QString bbox = run({"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re");
    std::map<double, double> lineLeft;  // yMin -> smallest xMin
    double pageHeight = 0;
    const QRegularExpression pageBox(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    if (auto m = pageBox.match(bbox); m.hasMatch()) pageHeight = m.captured(2).toDouble();
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        auto m = it.next();
        const double y = std::round(m.captured(2).toDouble() * 100) / 100;
        const double x = m.captured(1).toDouble();
        auto [pos, fresh] = lineLeft.emplace(y, x);
        if (!fresh) pos->second = std::min(pos->second, x);
        EXPECT_LE(m.captured(4).toDouble(), pageHeight);
    }
    constexpr double mm = 72 / 25.4;
    const double printableTop = 3.53 * mm, printableLeft = 3.53 * mm;  // Qt's PDF margins
    // the printed lines that show something, in order: the header without its empty line, then 53 rows
    output::PrintHeaderInput in;
    in.zoneNo = 9;
    in.parPath = core::parPath;
    in.parVersion = core::parVersion;
    in.versionMajor = 4;
    in.versionMinor = 7;
    std::vector<std::string> printed;
    for (const std::string& l : output::printHeaderLines(in))
        if (!l.empty()) printed.push_back(l);
    for (int i = 0; i < 53; ++i) printed.push_back(row(i));
    ASSERT_EQ(lineLeft.size(), printed.size());

    EXPECT_NEAR(lineLeft.begin()->first, printableTop + 15 * mm, 0.5 * mm);
    const double halfWidth = 4;  // pt: half of 8 pt
    std::vector<double> tops;
    size_t i = 0;
    for (const auto& [y, x] : lineLeft) {
        tops.push_back(y);
        const size_t blanks = printed[i].find_first_not_of(' ');
        EXPECT_NEAR(x - static_cast<double>(blanks) * halfWidth, printableLeft, 0.5 * mm) << printed[i];
        ++i;
    }
    // equal steps; the header's empty line leaves one double step
    const double pitch = tops[1] - tops[0];
    int doubles = 0;
    for (size_t k = 1; k < tops.size(); ++k) {
        const double step = tops[k] - tops[k - 1];
        if (std::fabs(step - 2 * pitch) < 0.05) ++doubles;
        else EXPECT_NEAR(step, pitch, 0.05) << k;
    }
    EXPECT_EQ(doubles, 1);
    EXPECT_GT(pitch, 0.95 * 8 - 0.05);
}

// A print that could not be finished spoils nothing: the failure is told whatever the list's length, the
// target is left as it was (no file where there was none, a user's file byte for byte), and the next
// print, to a good file, holds the list.
TEST_F(PrintPdfTest, APrintAfterAFailedOneHoldsTheList)
{
    if (!popplerInstalled()) GTEST_SKIP() << "poppler's tools are not installed";
    frmMain& w = open();
    chooseKind(0);
    chooseRoute(core::CoordinateRoute::XyToXy);
    const std::vector<std::string> values = {"-1234.567", "5678.901", "-1230.000", "5670.000"};
    const QByteArray usersBytes = "%PDF-1.4 the user's own file";
    struct Case {
        const char* what;
        int rows;
        const char* target;  // in the test's folder
        bool fullDisk;       // the file may not grow past a few kilobytes
        bool usersFile;      // the target is a file of the user's
    };
    const Case cases[] = {
        {"a folder that does not exist", 1, "gone/list.pdf", false, false},
        {"a full disk, one row", 1, "full1.pdf", true, false},
        {"a full disk, six pages", 400, "full400.pdf", true, false},
        {"a full disk over a file of the user's", 1, "kept.pdf", true, true},
    };
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto plain = [](QString t) { return t.trimmed().replace(QRegularExpression("\\s+"), " "); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.List1->clear();
        for (int i = 1; i <= c.rows; ++i) w.List1->addItem(q(expectedRow("P" + std::to_string(i), values)));
        const QString bad = folder.path() + "/" + c.target;
        if (c.usersFile) {
            QFile f(bad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(usersBytes);
        }
        const QString good = folder.path() + "/good.pdf";
        QFile::remove(good);
        const size_t boxesBefore = sp.boxes.size();

        platform::qt::QtPlatform qt(folder.path());
        sp.printingPlatform = &qt;
        qt.printToPdf(bad);
        sp.answerNext(platform::MsgResult::Ok);  // the page question
        sp.answerNext(platform::MsgResult::Ok);  // the failure
        {
            std::optional<testing_support::FileSizeLimit> full;
            if (c.fullDisk) full.emplace(4096);
            w.printPointList();
        }
        const size_t boxesAfterFailure = sp.boxes.size();
        qt.printToPdf(good);
        sp.answerNext(platform::MsgResult::Ok);
        w.printPointList();
        sp.printingPlatform = nullptr;

        ASSERT_EQ(boxesAfterFailure, boxesBefore + 2);
        EXPECT_EQ(sp.boxes[boxesBefore + 1].text, core::printFailedMessage);
        if (c.usersFile) EXPECT_EQ(bytesOf(bad), usersBytes);
        else EXPECT_FALSE(QFile::exists(bad));
        EXPECT_EQ(QDir(QFileInfo(bad).path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp"), QStringList());
        EXPECT_EQ(sp.boxes.size(), boxesAfterFailure + 1);  // the second print asks its question only
        const QString printed = plain(pdfText({"-layout", good, "-"}));
        EXPECT_TRUE(printed.contains(plain(q(row(0))))) << printed.left(300).toStdString();
        EXPECT_TRUE(printed.contains(plain(q(lastRow()))));
    }
}

// A print into a PDF file inside a session folder (in it, in a folder inside it, or through a link to
// it; ours or another instance's), where runs replace and remove the work files and an exit removes
// whatever lies under their names, is refused as a save there is: nothing is written, and the next print,
// into a file of the user's folder, holds the list.
TEST_F(PrintPdfTest, APrintIntoASessionFolderIsRefusedAndTheNextOneHoldsTheList)
{
    if (!popplerInstalled()) GTEST_SKIP() << "poppler's tools are not installed";
    frmMain& w = open();
    chooseKind(0);
    chooseRoute(core::CoordinateRoute::XyToXy);
    const std::vector<std::string> values = {"-1234.567", "5678.901", "-1230.000", "5670.000"};
    for (int i = 1; i <= 3; ++i) w.List1->addItem(q(expectedRow("P" + std::to_string(i), values)));
    namespace fs = std::filesystem;
    const fs::path work = folder.path().toStdString() + "/work";
    fs::create_directories(work);
    const fs::path session = fs::path(core::workFilePath(work.string(), "temp")).parent_path();
    fs::create_directories(session / "sub");
    fs::create_directory_symlink(session, work / "link");
    testing_support::SecondInstance second(work.string());
    ASSERT_FALSE(second.folder().empty());
    const auto contents = [&] {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(session)) out.push_back(entry.path().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> before = contents();
    const batch::DriverMessage refusal = batch::workFileTargetMessage();
    auto plain = [](QString t) { return t.trimmed().replace(QRegularExpression("\\s+"), " "); };
    for (const fs::path& target : {session / "list.pdf", session / "sub" / "list.pdf", work / "link" / "list.pdf",
                                   fs::path(second.folder()) / "list.pdf"}) {
        SCOPED_TRACE(target.string());
        sp.boxes.clear();
        platform::qt::QtPlatform qt(folder.path());
        sp.printingPlatform = &qt;
        qt.printToPdf(QString::fromStdString(target.string()));
        sp.answerNext(platform::MsgResult::Ok);  // the page question
        sp.answerNext(platform::MsgResult::Ok);  // the refusal
        w.printPointList();
        EXPECT_EQ(contents(), before) << "nothing written";
        EXPECT_FALSE(fs::exists(target));
        ASSERT_EQ(sp.boxes.size(), 2u);
        EXPECT_EQ(sp.boxes[1].text, refusal.text);
        EXPECT_EQ(sp.boxes[1].title, refusal.title);
        EXPECT_EQ(sp.boxes[1].icon, refusal.icon);

        const QString good = folder.path() + "/good.pdf";
        QFile::remove(good);
        qt.printToPdf(good);
        sp.answerNext(platform::MsgResult::Ok);
        w.printPointList();
        sp.printingPlatform = nullptr;
        EXPECT_EQ(sp.boxes.size(), 3u) << "the page question only";
        const QString printed = plain(pdfText({"-layout", good, "-"}));
        EXPECT_TRUE(printed.contains(plain(q(row(0))))) << printed.left(300).toStdString();
    }
}

}  // namespace
}  // namespace ui_test
