// The accuracy window beyond its main paths: where its controls stand (boxes in the rows of their block,
// cells under their headings), the Enter walks, the 3-parameter datum change through the engine against
// PROJ's cs2cs, a point off the grid with and without the 3-parameter fallback, names of eight double-byte
// characters, and one sheet printed for real into a PDF and read back with poppler's tools.
#include "accuracy_fixture.h"
#include "pdf_text.h"

#include "widgets/twips.h"
#include "output/print_settings.h"
#include "platform/qt/qt_platform.h"
#include "runtime/sjis.h"
#include "support/cs2cs.h"
#include "tools/accuracy/accuracy_reader.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace accuracy_test;
using platform::MsgResult;

// Zone 9 as PROJ writes it (the oracle script's projection).
const std::string zone9 = "+proj=tmerc +lat_0=36 +lon_0=139.8333333333333 +k=0.9999 +x_0=0 +y_0=0";

// Plane coordinates of the Tokyo datum taken to JGD2000 by the 3-parameter translation, by cs2cs:
// {X, Y} in, {X', Y'} out (fewer where cs2cs failed); nothing where cs2cs is not installed.
std::optional<std::vector<std::pair<double, double>>> cs2csThreePar(const std::vector<std::pair<double, double>>& xy)
{
    std::vector<testing_support::Cs2csPoint> en;
    for (const auto& [x, y] : xy) en.push_back({y, x});
    const auto moved = testing_support::cs2cs(
        zone9 + " +ellps=bessel +towgs84=-146.414,507.337,680.507 +to " + zone9 + " +ellps=GRS80 +towgs84=0,0,0", en,
        "%.6f");
    if (!moved) return std::nullopt;
    std::vector<std::pair<double, double>> out;
    for (const auto& [e, n] : *moved) out.emplace_back(n, e);
    return out;
}

double cellValue(const QLabel* l) { return l->text().toDouble(); }

std::vector<QLabel*> labelsReading(QWidget& window, const QString& text)
{
    std::vector<QLabel*> out;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->text() == text) out.push_back(l);
    return out;
}

// The heading stands over the whole width of the widget and above it.
::testing::AssertionResult over(const QWidget* heading, const QWidget* w)
{
    const QRect h = heading->geometry(), g = w->geometry();
    if (h.left() <= g.left() && h.right() >= g.right() && h.bottom() < g.top()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << heading->objectName().toStdString() << " at (" << h.x() << "," << h.y()
                                         << " " << h.width() << "x" << h.height() << ") is not over (" << g.x()
                                         << "," << g.y() << " " << g.width() << "x" << g.height() << ")";
}

void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

TEST_F(AccuracyTest, ControlsStandInTheRowsOfTheirBlockUnderTheirHeadings)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    EXPECT_EQ(widgets::widthTwips(&k), 11910);
    EXPECT_EQ(widgets::heightTwips(&k), 8520);
    EXPECT_FALSE(k.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(k.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(k.palette().color(QPalette::Window), QColor(Qt::white));

    const std::vector<QLabel*> x1 = labelsReading(k, "X1"), x2 = labelsReading(k, "X2"), y1 = labelsReading(k, "Y1"),
                               y2 = labelsReading(k, "Y2");
    ASSERT_EQ(x1.size(), 3u);
    ASSERT_EQ(y2.size(), 3u);
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const int p1 = 2 * b, p2 = 2 * b + 1;
        // rows X1, X2, Y1, Y2, one under the other, each with its caption
        const QWidget* rows[4] = {k.Text2[p1], k.Text2[p2], k.Text3[p1], k.Text3[p2]};
        const QLabel* captions[4] = {x1[b], x2[b], y1[b], y2[b]};
        const int step = rows[1]->y() - rows[0]->y();
        EXPECT_GT(step, rows[0]->height() - 1);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(rows[r]->y(), rows[0]->y() + r * step) << r;
            EXPECT_EQ(captions[r]->geometry().center().y(), rows[r]->geometry().center().y()) << r;
            EXPECT_EQ(k.Label7[6 + 4 * b + r]->y(), rows[r]->y()) << r;  // after conversion, same row
        }
        // the name of point 1 on the X2 row, that of point 2 on the Y1 row
        EXPECT_EQ(k.Text1[p1]->y(), rows[1]->y());
        EXPECT_EQ(k.Text1[p2]->y(), rows[2]->y());
        // a vector component over its two rows, dS and the tolerance over the whole block
        for (const QLabel* l : {k.Label7[2 * b], k.Label7[18 + 2 * b], k.Label7[24 + 2 * b]}) {
            EXPECT_EQ(l->y(), rows[0]->y());
            EXPECT_EQ(l->geometry().bottom(), rows[1]->geometry().bottom());
        }
        for (const QLabel* l : {k.Label7[2 * b + 1], k.Label7[19 + 2 * b], k.Label7[25 + 2 * b]}) {
            EXPECT_EQ(l->y(), rows[2]->y());
            EXPECT_EQ(l->geometry().bottom(), rows[3]->geometry().bottom());
        }
        for (const QLabel* l : {k.Label1[b], k.Label7[30 + b]}) {
            EXPECT_EQ(l->y(), rows[0]->y());
            EXPECT_EQ(l->geometry().bottom(), rows[3]->geometry().bottom());
        }
        // the columns from left to right
        const QWidget* columns[] = {k.Text1[p1], x1[b], k.Text2[p1], k.Label7[2 * b], k.Label7[6 + 4 * b],
                                    k.Label7[18 + 2 * b], k.Label7[24 + 2 * b], k.Label1[b], k.Label7[30 + b]};
        for (size_t c = 1; c < std::size(columns); ++c)
            EXPECT_LE(columns[c - 1]->geometry().right(), columns[c]->x()) << c;
        if (b > 0) {
            EXPECT_GT(k.Text2[p1]->y(), k.Text3[p1 - 1]->geometry().bottom());
        }
    }

    // the headings over their columns
    const auto heading = [&](const char* text, size_t i = 0) -> QLabel* {
        const auto found = labelsReading(k, text);
        if (found.size() <= i) throw std::runtime_error(std::string("no heading ") + text);
        found[i]->setObjectName(text);
        return found[i];
    };
    EXPECT_TRUE(over(heading("点番号"), k.Text1[0]));
    EXPECT_TRUE(over(heading("座標系"), k.Label4[35]));
    EXPECT_EQ(k.Label4[35]->y(), heading("座標系")->geometry().bottom() + 1);
    EXPECT_EQ(k.Label4[35]->text(), "9系");
    EXPECT_TRUE(over(k.Label4[35], x1[0]));
    EXPECT_TRUE(over(heading("座標変換前の成果値(旧)"), k.Text2[0]));
    EXPECT_TRUE(over(heading("座標変換前の成果値(旧)"), k.Label7[0]));
    EXPECT_TRUE(over(heading("平面直角座標値", 0), k.Text2[0]));
    EXPECT_TRUE(over(heading("ﾍﾞｸﾄﾙ成分", 0), k.Label7[0]));
    EXPECT_TRUE(over(heading("座標変換後の成果値(新)"), k.Label7[6]));
    EXPECT_TRUE(over(heading("座標変換後の成果値(新)"), k.Label7[18]));
    EXPECT_TRUE(over(heading("平面直角座標値", 1), k.Label7[6]));
    EXPECT_TRUE(over(heading("ﾍﾞｸﾄﾙ成分", 1), k.Label7[18]));
    for (const QLabel* l : {k.Label7[24], k.Label1[0], k.Label7[30]}) EXPECT_TRUE(over(heading("新旧ベクトルの変化量"), l));
    EXPECT_TRUE(over(heading("座標差"), k.Label7[24]));
    EXPECT_TRUE(over(heading("dS"), k.Label1[0]));
    EXPECT_TRUE(over(heading("許容範囲"), k.Label7[30]));

    // the header fields in two rows, each caption on the left of its box
    const char* headerCaptions[9] = {"作業名", "地区名", "計画機関", "作業機関", "期　間", nullptr, "作業量", "作業班長",
                                     "主任技術者"};
    for (int i = 0; i < 9; ++i) {
        if (i == 5) {
            EXPECT_EQ(k.Text4[5], nullptr);
            continue;
        }
        const QLabel* c = heading(headerCaptions[i]);
        EXPECT_EQ(k.Text4[i]->y(), (i < 4 ? k.Text4[0] : k.Text4[4])->y()) << i;
        EXPECT_EQ(c->geometry().center().y(), k.Text4[i]->geometry().center().y()) << i;
        EXPECT_LE(c->geometry().right(), k.Text4[i]->x()) << i;
        if (i != 0 && i != 4) {
            EXPECT_GT(c->x(), k.Text4[i < 4 ? i - 1 : (i == 6 ? 4 : i - 1)]->x()) << i;
        }
    }
    EXPECT_GT(k.Text4[4]->y(), k.Text4[0]->geometry().bottom());
    EXPECT_LT(k.Text4[4]->geometry().bottom(), heading("点番号")->y());

    // fonts: the fixed gothic at 9 points, captions bold, boxes and cells not
    for (const QWidget* wdg : std::initializer_list<const QWidget*>{k.Text1[0], k.Text2[3], k.Label7[0], k.List2}) {
        EXPECT_EQ(wdg->font().family(), "ＭＳ ゴシック");
        EXPECT_EQ(wdg->font().pixelSize(), 12);
        EXPECT_FALSE(wdg->font().bold());
    }
    for (const QLabel* c : {heading("点番号"), heading("作業名"), x1[2], k.Label4[35]}) {
        EXPECT_EQ(c->font().family(), "ＭＳ ゴシック");
        EXPECT_TRUE(c->font().bold());
    }

    // every control inside the window; the bar along its bottom edge
    for (const QWidget* child : k.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) {
            EXPECT_TRUE(k.rect().contains(child->geometry())) << child->metaObject()->className();
        }
    EXPECT_EQ(k.ProgressBar1->geometry(), QRect(0, k.height() - k.ProgressBar1->height(), k.width(),
                                                k.ProgressBar1->height()));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(k.Command1[i]->y(), k.Command1[0]->y());
    EXPECT_GT(k.Command1[0]->y(), k.List2->geometry().bottom());
    EXPECT_GT(k.List1->y(), k.Label7[32]->geometry().bottom());
}

// Pictures of the window (TOLV_SCREENSHOT_DIR): after a calculation with a pair beyond its tolerance.
TEST_F(AccuracyTest, WindowPicture)
{
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmMain& w = startArea();
    w.optR->click();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    k.Text4[0]->setText("基準点測量");
    k.Text4[8]->setText("測量太郎");
    fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "P3", o.at("P3").x, o.at("P3").y);
    fill(k, 2, "測点一二三四五六", o.at("P2").x, o.at("P2").y);
    fill(k, 3, "G", -20000, 0);  // off the grid: not converted, red
    k.List1->addItem(QString::fromStdString(tools::accuracy::accuracyPointRow("P4", -34900, -8000, 1)));
    k.Command1[0]->click();
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(QString("%1/accuracy_window.png").arg(dir)));
}

TEST_F(AccuracyTest, EnterWalksBetweenTheBoxes)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    k.activateWindow();
    QApplication::processEvents();
    struct Walk {
        QLineEdit* from;
        QLineEdit* to;
    };
    const Walk withoutList[] = {
        {k.Text1[0], k.Text2[0]}, {k.Text2[0], k.Text3[0]}, {k.Text3[0], k.Text1[1]}, {k.Text3[4], k.Text1[5]},
        {k.Text3[5], k.Text1[0]}, {k.Text4[0], k.Text4[1]}, {k.Text4[3], k.Text4[4]}, {k.Text4[4], k.Text4[6]},
        {k.Text4[7], k.Text4[8]}, {k.Text4[8], k.Text1[0]},
    };
    for (const Walk& walk : withoutList) {
        SCOPED_TRACE(walk.from->geometry().topLeft().x() * 1000 + walk.from->geometry().topLeft().y());
        walk.from->setFocus();
        pressEnter(walk.from);
        EXPECT_EQ(k.focusWidget(), walk.to);
    }
    // with a point list a name box keeps the focus; X and Y walk as before
    k.List1->addItem(QString::fromStdString(tools::accuracy::accuracyPointRow("P4", -34900, -8000, 1)));
    const Walk withList[] = {{k.Text1[2], k.Text1[2]}, {k.Text2[2], k.Text3[2]}, {k.Text3[2], k.Text1[3]}};
    for (const Walk& walk : withList) {
        walk.from->setFocus();
        pressEnter(walk.from);
        EXPECT_EQ(k.focusWidget(), walk.to);
    }
    EXPECT_EQ(k.listTargetRow, 3);
}

// All points by the 3-parameter method: the converted coordinates, the vectors after and the coordinate
// differences agree with cs2cs to the millimetre of the cells.
TEST_F(AccuracyTest, ThreeParameterPairsAgreeWithCs2cs)
{
    const std::vector<std::pair<double, double>> points = {{-35000.000, -8000.000}, {-34000.000, -7000.000},
                                                           {10000.000, 20000.000},  {10500.000, 20000.000},
                                                           {-50000.000, 30000.000}, {-49999.125, 30250.500}};
    const auto expected = cs2csThreePar(points);
    if (!expected) GTEST_SKIP() << "cs2cs is not installed";
    ASSERT_EQ(expected->size(), points.size());
    frmMain& w = startArea();
    w.opt3->click();
    frmK& k = openAccuracy(w);
    EXPECT_EQ(k.List2->item(2)->text(), " 変換方法：すべて[3ﾊﾟﾗﾒｰﾀ]");
    for (int row = 0; row < 6; ++row) fill(k, row, "T" + std::to_string(row), points[row].first, points[row].second);
    k.Command1[0]->click();
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_TRUE(k.Command1[2]->isEnabled());
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const auto& a = (*expected)[2 * b];
        const auto& c = (*expected)[2 * b + 1];
        const double cells[4] = {a.first, c.first, a.second, c.second};
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cellValue(k.Label7[6 + 4 * b + r]), cells[r], 0.0015) << r;
        const double vXa = tools::accuracy::round3(a.first) - tools::accuracy::round3(c.first);
        const double vYa = tools::accuracy::round3(a.second) - tools::accuracy::round3(c.second);
        EXPECT_NEAR(cellValue(k.Label7[18 + 2 * b]), vXa, 0.0025);
        EXPECT_NEAR(cellValue(k.Label7[19 + 2 * b]), vYa, 0.0025);
        const double vXb = points[2 * b].first - points[2 * b + 1].first;
        const double vYb = points[2 * b].second - points[2 * b + 1].second;
        EXPECT_NEAR(cellValue(k.Label7[24 + 2 * b]), vXb - vXa, 0.0025);
        EXPECT_NEAR(cellValue(k.Label7[25 + 2 * b]), vYb - vYa, 0.0025);
        EXPECT_NE(k.Label7[6 + 4 * b]->text(), "");
    }
    // the listing keeps no "3par" mark
    for (int i = 0; i < k.List3->count(); ++i) EXPECT_FALSE(k.List3->item(i)->text().contains("3par")) << i;
}

// A point off the datum grid: not converted when the grid alone may convert (optR), by the 3-parameter
// shift when the grid is tried first (optR3).
class AccuracyOffGridTest : public AccuracyTest {
protected:
    void calculateWithAPointOffTheGrid(bool gridOnly)
    {
        const std::pair<double, double> off = {-20000.000, 0.000};
        const auto o = shiftOracle();
        frmMain& w = startArea();
        (gridOnly ? w.optR : w.optR3)->click();
        frmK& k = openAccuracy(w);
        EXPECT_EQ(k.List2->item(2)->text().toStdString(), gridOnly ? " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.変換なし"
                                                                   : " 変換方法：1.[地域毎のﾊﾟﾗﾒｰﾀ] 2.[3ﾊﾟﾗﾒｰﾀ]");
        fill(k, 0, "P1", o.at("P1").x, o.at("P1").y);
        fill(k, 1, "OFF", off.first, off.second);
        k.Command1[0]->click();
        EXPECT_TRUE(sp.boxes.empty());
        EXPECT_TRUE(k.Command1[2]->isEnabled());
        EXPECT_NEAR(cellValue(k.Label7[6]), o.at("P1").x2, 0.0015);  // the point on the grid as the grid gives it
        EXPECT_NEAR(cellValue(k.Label7[8]), o.at("P1").y2, 0.0015);
        EXPECT_EQ(k.Label7[30]->styleSheet(), "color: red");
        if (gridOnly) {
            EXPECT_EQ(k.Label7[7]->text(), "");
            EXPECT_EQ(k.Label7[9]->text(), "");
            EXPECT_EQ(tools::accuracy::accuracySheet.coordTexts[13], "  -9999.000");
            EXPECT_EQ(tools::accuracy::accuracySheet.coordTexts[15], "  -9999.000");
        } else if (const auto threePar = cs2csThreePar({off})) {
            ASSERT_EQ(threePar->size(), 1u);
            EXPECT_NEAR(cellValue(k.Label7[7]), (*threePar)[0].first, 0.0015);
            EXPECT_NEAR(cellValue(k.Label7[9]), (*threePar)[0].second, 0.0015);
        } else {
            EXPECT_NE(k.Label7[7]->text(), "");
        }
    }
};

TEST_F(AccuracyOffGridTest, NotConvertedByTheGridAlone) { calculateWithAPointOffTheGrid(true); }
TEST_F(AccuracyOffGridTest, ByTheThreeParameterShiftAfterTheGrid) { calculateWithAPointOffTheGrid(false); }

// Six names of eight double-byte characters, 16 bytes each: the values are still read from the end of
// their listing rows, and the sheet prints every name whole at its place.
TEST_F(AccuracyTest, NamesOfEightDoubleByteCharacters)
{
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    const char* names[6] = {"測点一二三四五六", "測点七八九十百千", "境界点甲乙丙丁戊", "境界点己庚辛壬癸",
                            "ＡＢＣＤＥＦＧＨ", "いろはにほへとち"};
    const char* points[6] = {"P1", "P3", "P2", "P5", "P4", "P1"};
    for (int row = 0; row < 6; ++row) fill(k, row, names[row], o.at(points[row]).x, o.at(points[row]).y);
    k.Command1[0]->click();
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_TRUE(k.Command1[2]->isEnabled());
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rt::sjisByteWidth(names[row]), 16);
        EXPECT_TRUE(k.Label5[row]->text().startsWith(QString::fromUtf8(names[row]) + " ")) << text(k.Label5[row]);
        EXPECT_EQ(k.Text1[row]->text().toStdString(), names[row]);
        const int b = row / 2, p = row % 2;
        EXPECT_NEAR(cellValue(k.Label7[6 + 4 * b + p]), o.at(points[row]).x2, 0.0015);
        EXPECT_NEAR(cellValue(k.Label7[8 + 4 * b + p]), o.at(points[row]).y2, 0.0015);
    }
    sp.choosePrinterNext(platform::cdlLandscape);
    k.Command1[2]->click();
    for (int row = 0; row < 6; ++row) {
        const double top = (row % 2 ? 102.9 : 82.9) + 40 * (row / 2);
        bool printed = false;
        for (const auto& t : sp.recordingPrinter.texts)
            if (std::abs(t.x - 24) < 1e-9 && std::abs(t.top - top) < 1e-9) printed = t.text == names[row];
        EXPECT_TRUE(printed) << names[row];
    }
}

// One sheet through Qt's printer into a PDF: one A4 landscape page, the title where the sheet puts it,
// the header values and the names as typed.
TEST_F(AccuracyTest, PrintedSheetReadsBackFromThePdf)
{
    if (!ui_test::popplerInstalled()) GTEST_SKIP() << "pdftotext or pdfinfo is not installed";
    frmMain& w = startArea();
    frmK& k = openAccuracy(w);
    const auto o = shiftOracle();
    k.Text4[0]->setText("基準点測量");
    k.Text4[1]->setText("東京地区");
    k.Text4[8]->setText("測量太郎");
    fill(k, 0, "測点一二三四五六", o.at("P1").x, o.at("P1").y);
    fill(k, 1, "BP-16", o.at("P3").x, o.at("P3").y);
    k.Command1[0]->click();
    ASSERT_TRUE(k.Command1[2]->isEnabled());

    const QString pdf = folder.path() + "/sheet.pdf";
    platform::qt::QtPlatform qt(folder.path());
    qt.printToPdf(pdf);
    sp.printingPlatform = &qt;
    sp.choosePrinterNext(platform::cdlPortrait);  // the sheet is landscape whatever the dialog says
    k.Command1[2]->click();
    sp.printingPlatform = nullptr;
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = ui_test::popplerOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    // A4 landscape, 841.89 x 595.28 points (Qt writes the page box in whole points)
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 0.5);

    constexpr double mm = 72 / 25.4;
    const std::vector<ui_test::PdfWord> words = ui_test::pdfWords(pdf);
    const auto find = [&](const QString& text, bool prefix = false) -> const ui_test::PdfWord* {
        for (const auto& word : words)
            if (prefix ? word.text.startsWith(text) : word.text == text) return &word;
        return nullptr;
    };
    QString all;
    for (const auto& word : words) all += QString("%1 (%2, %3)\n").arg(word.text).arg(word.xMin).arg(word.yMin);
    // a printed line: its words from left to right, those that touch joined (pdftotext cuts Japanese
    // text where the kind of character changes)
    const auto lineFrom = [&](const ui_test::PdfWord& first) {
        std::vector<const ui_test::PdfWord*> line;
        for (const auto& word : words)
            if (std::abs(word.yMin - first.yMin) < 0.5 && word.xMin >= first.xMin) line.push_back(&word);
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        QString text;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0 && line[i]->xMin - line[i - 1]->xMax > 20) break;  // the next column of the sheet
            text += line[i]->text;
        }
        return text;
    };
    const ui_test::PdfWord* title = find("座標変換");
    ASSERT_NE(title, nullptr) << all.toStdString();
    EXPECT_EQ(lineFrom(*title), "座標変換プログラムを利用した座標変換");
    // the printable area starts a few millimetres into the paper
    EXPECT_NEAR(title->xMin / mm, 100, 5);
    EXPECT_NEAR(title->yMin / mm, 12.5, 5);
    const ui_test::PdfWord* second = find("精", true);
    ASSERT_NE(second, nullptr) << all.toStdString();
    EXPECT_EQ(lineFrom(*second), "精度管理表");
    EXPECT_NEAR((second->xMin - title->xMin) / mm, 26, 0.5);  // the second title line, 26 mm further right
    EXPECT_NEAR((second->yMin - title->yMin) / mm, 8, 0.5);   // and 8 mm lower
    for (const char* typed : {"基準点測量", "東京地区", "測量太郎"})
        EXPECT_NE(find(QString::fromUtf8(typed)), nullptr) << typed << "\n" << all.toStdString();
    for (const char* name : {"測点一二三四五六", "BP-16"}) {
        const ui_test::PdfWord* first = find(QString::fromUtf8(name).left(2), true);
        ASSERT_NE(first, nullptr) << name << "\n" << all.toStdString();
        EXPECT_EQ(lineFrom(*first), QString::fromUtf8(name));
        EXPECT_NEAR((first->xMin - title->xMin) / mm, 24 - 100, 0.5);
    }
}

}  // namespace
