// The chain tool's window on the scripted platform: captions and the fixed-pitch titles, the direction
// toggle, the four checks of the run, a forward and an inverse run over SIMA fixtures with synthetic
// grids, the busy state during a run (clicks and the close box), cancel, an empty run, the direction
// kept with the rows, and the save and the page question of the print.
#include "fake_tool_host.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/chain/chain_rows.h"
#include "tools/chain/frmW.h"
#include "tools/par_files.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using platform::MsgIcon;
using platform::MsgResult;

namespace {

// The zone list of the main window names zone 6 here.
struct Host : testing_support::FakeToolHost {
    Host() { zone = " 6  360000.  1360000."; }
};

class ChainWindowTest : public ::testing::Test {
protected:
    ChainWindowTest()
    {
        core::fillEllipsoids();
        core::zoneNo = 6;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1360000;
        core::inXyDecimals = 2;
        core::scratchText.clear();
        tools::par1Version.clear();
        tools::par2Version.clear();
        dir = tmp.path().toStdString();
        datumPar = dir + "/datum.par";
        crustalPar = dir + "/crust.par";
        testing_support::ParFileOptions d;
        d.linear = true;
        d.omit = {999};
        testing_support::writeFileBytes(datumPar, testing_support::generateParFile(d).bytes);
        testing_support::ParFileOptions c = d;
        c.line1 = testing_support::patchJgdLine1;
        c.headerLines = 16;
        c.linearBase1 = 0.25;
        c.linearBase2 = -0.5;
        testing_support::writeFileBytes(crustalPar, testing_support::generateParFile(c).bytes);
        sp.settings["Tolv TOOL 4/Startup/Par1Full"] = datumPar;
        sp.settings["Tolv TOOL 4/Startup/Par2Full"] = crustalPar;
        w = new frmW(host);
        w->show();
    }
    ~ChainWindowTest() override
    {
        delete w.data();
        core::parCount = 0;
    }

    // Tokyo-datum plane coordinates of zone 6 at a latitude and longitude (inside the grids near 34.70 N
    // 136.30 E), as the fixture's input.
    std::pair<double, double> zone6(double lat, double lon)
    {
        core::curPoint.side[1].latDeg = lat;
        core::curPoint.side[1].lonDeg = lon;
        core::calcBl2xyPlain(1);
        return {rt::strictNumber(core::curPoint.side[1].x), rt::strictNumber(core::curPoint.side[1].y)};
    }
    std::string put(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& l : lines) bytes += rt::utf8ToCp932(l) + "\r\n";
        const std::string path = dir + "/" + name;
        testing_support::writeFileBytes(path, bytes);
        return path;
    }
    std::string slurp(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string simaFile(const std::string& name)
    {
        const auto [x, y] = zone6(34.70, 136.30);
        const auto [x2, y2] = zone6(34.71, 136.40);
        auto s = [](double v) { return std::to_string(v); };
        return put(name, {"Z00,/現場/,", "G00,03,平面直角座標系：6系", "A00,", "A01,1,P1," + s(x) + "," + s(y) + ",,",
                          "A01,2,P2," + s(x2) + "," + s(y2) + ",,", "A01,3,P3,10.0,20.0,,", "D00,1,ﾌﾞﾛｯｸ,1,",
                          "B01,1,P1,", "D99,", "A99,", ""});
    }
    void run(const std::string& path)
    {
        sp.chooseNextFile(path);
        w->Command1->click();
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> r;
        for (int i = 0; i < w->List1->count(); ++i) r.push_back(w->List1->item(i)->text().toStdString());
        return r;
    }

    QTemporaryDir tmp;
    std::string dir, datumPar, crustalPar;
    testing_support::ScriptedPlatform sp;
    Host host;
    QPointer<frmW> w;
};

TEST_F(ChainWindowTest, CaptionsTitlesAndTheToggle)
{
    EXPECT_EQ(w->windowTitle().toStdString(), "日本測地系⇒世界測地系(地殻変動前)⇒世界測地系(地殻変動後)");
    EXPECT_EQ(rt::utf8ToCp932(w->Label2->text().toStdString()).size(), 132u);
    EXPECT_TRUE(w->Label2->text().endsWith(' '));
    EXPECT_EQ(rt::utf8ToCp932(w->Label3->text().toStdString()).size(), 120u);
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Label4[0]->text(), "datum.par");
    EXPECT_EQ(w->Label4[1]->toolTip().toStdString(), crustalPar);
    const QString forwardSheet = w->List1->styleSheet();
    w->Check2->click();
    EXPECT_EQ(w->windowTitle().toStdString(), "世界測地系(地殻変動後)⇒世界測地系(地殻変動前)⇒日本測地系");
    EXPECT_EQ(rt::utf8ToCp932(w->Label3->text().toStdString()).size(), 114u);
    EXPECT_NE(w->List1->styleSheet(), forwardSheet);
    w->Check2->click();
    EXPECT_EQ(w->windowTitle().toStdString(), "日本測地系⇒世界測地系(地殻変動前)⇒世界測地系(地殻変動後)");
    EXPECT_EQ(w->List1->styleSheet(), forwardSheet);
}

TEST_F(ChainWindowTest, TheWindowKeepsItsSmallestSizeAndSizesTheList)
{
    w->resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(w->width(), 800) << "12000 twips";
    EXPECT_GE(w->height(), 600) << "9000 twips";
    w->resize(800, 600);
    QApplication::processEvents();
    const int frameW = w->frameGeometry().width() - w->width(), frameH = w->frameGeometry().height() - w->height();
    EXPECT_EQ(w->List1->width(), 777 + frameW) << "11655 twips at 12000 outside";
    EXPECT_EQ(w->List1->height(), 460 + frameH) << "6900 twips at 9000 outside";
}

TEST_F(ChainWindowTest, TheFourChecksOfTheRun)
{
    struct Case {
        std::function<void()> setUp;
        std::string text;
        MsgIcon icon;
    };
    const Case cases[] = {
        {[&] { w->Label4[0]->clear(); }, "測地系変換用のパラメータの設定がありません。", MsgIcon::None},
        {[&] { w->Label4[1]->clear(); }, "地殻変動補正用のパラメータの設定がありません。", MsgIcon::None},
        {[&] { tools::par1Path = dir + "/gone.par"; }, dir + "/gone.par\r\n測地系変換用のパラメータファイルがありません。",
         MsgIcon::Critical},
        {[&] { tools::par2Path = dir + "/gone.par"; }, dir + "/gone.par\r\n地殻変動補正用のパラメータファイルがありません。",
         MsgIcon::Critical},
        // the crustal file chosen as the datum file: refused before a point is read
        {[&] { tools::par1Path = crustalPar; }, crustalPar + "\r\n測地系変換用のパラメータファイルではありません。",
         MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        tools::readParPaths();
        w->Label4[0]->setText("datum.par");
        w->Label4[1]->setText("crust.par");
        c.setUp();
        sp.boxes.clear();
        sp.answerNext(MsgResult::Ok);
        w->Command1->click();
        ASSERT_EQ(sp.boxes.size(), 1u) << c.text;
        EXPECT_EQ(sp.boxes[0].text, c.text);
        EXPECT_EQ(sp.boxes[0].icon, c.icon);
        EXPECT_TRUE(sp.dialogs.empty()) << "no dialog, nothing loaded";
        EXPECT_EQ(core::parCount, 0);
    }
}

TEST_F(ChainWindowTest, AForwardRunItsRowsAndTheStateAfter)
{
    int pumps = 0;
    sp.onPump = [&] {
        ++pumps;
        // a click and the close box while the run yields do nothing
        w->Command3->click();
        w->close();
    };
    run(simaFile("in.SIM"));
    sp.onPump = nullptr;
    EXPECT_GT(pumps, 0);
    ASSERT_FALSE(w.isNull()) << "the close box is ignored during the run";
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(core::scratchText, "\r\nD00,1,ﾌﾞﾛｯｸ,1,\r\nB01,1,P1,\r\nD99,\r\n");
    EXPECT_EQ(w->List2->item(1)->text(), "2");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tools::chain::chainRowField(r[i], 6), "      ");
        EXPECT_EQ(tools::chain::chainRowField(r[i], 9), "      ");
    }
    // P3 lies far from both grids: the 3-parameter shift, then no crustal value
    EXPECT_EQ(tools::chain::chainRowField(r[2], 6), "[3par]");
    EXPECT_EQ(r[2].back(), ',');
    EXPECT_EQ(w->Label1->text(), "地殻変動補正をしています....");
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Check2->isEnabled()) << "the rows keep their direction";
    EXPECT_EQ(tools::par1Version, "Ver.2.1.1");
    EXPECT_EQ(tools::par2Version, "Ver.1.0.0");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "hide detail"), 1);

    // the SIMA save: final coordinates, the empty X and Y of P3, the carried records
    const std::string out = dir + "/out.sim";
    sp.chooseNextFile(out);
    w->Command2->click();
    const std::string sima = rt::cp932ToUtf8(slurp(out));
    EXPECT_NE(sima.find("Z00,/世界測地系座標データ/,\r\nA00,\r\nA01,1,P1,"), std::string::npos);
    EXPECT_NE(sima.find("A01,3,P3,,,,\r\nA99,\r\n\r\nD00,1,ﾌﾞﾛｯｸ,1,\r\nB01,1,P1,\r\nD99,\r\n\r\n"), std::string::npos);

    // the print's question, then cancel
    sp.answerNext(MsgResult::Cancel);
    w->Command7->click();
    EXPECT_EQ(sp.boxes.back().text, "A4縦で 1 ページになります。");
    EXPECT_EQ(sp.boxes.back().title, "印刷");

    sp.answerNext(MsgResult::Yes);
    w->Command3->click();
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Check2->isEnabled());
    EXPECT_TRUE(core::scratchText.empty());
}

TEST_F(ChainWindowTest, AnInverseRunReturnsTheForwardResults)
{
    run(simaFile("in.sim"));
    const std::string out = dir + "/fwd.sim";
    sp.chooseNextFile(out);
    w->Command2->click();
    const auto fwd = rows();
    sp.answerNext(MsgResult::Yes);
    w->Command3->click();
    w->Check2->click();
    run(out);
    const auto back = rows();
    ASSERT_EQ(back.size(), 2u) << "P3 had no final coordinates";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(rt::strictNumber(tools::chain::chainRowField(back[i], 7)),
                    rt::strictNumber(tools::chain::chainRowField(fwd[i], 2)), 0.001);
        EXPECT_NEAR(rt::strictNumber(tools::chain::chainRowField(back[i], 8)),
                    rt::strictNumber(tools::chain::chainRowField(fwd[i], 3)), 0.001);
    }
    EXPECT_EQ(w->Label1->text(), "世界測地系→日本測地系の変換をしています....");
    // after an inverse run a turn of the toggle cannot be made; the save writes the inverse header
    EXPECT_FALSE(w->Check2->isEnabled());
    const std::string csv = dir + "/back.csv";
    sp.chooseNextFile(csv);
    w->Command2->click();
    EXPECT_NE(rt::cp932ToUtf8(slurp(csv)).find(" 世界測地系(地殻変動後)→世界測地系(地殻変動前)→日本測地系\r\n"),
              std::string::npos);
}

TEST_F(ChainWindowTest, CancelAndAnEmptyRunLeaveTheWindowAsOpened)
{
    sp.chooseNextFile(std::nullopt);
    w->Command1->click();
    EXPECT_EQ(core::parCount, 0) << "nothing loaded";
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(w->Command1->isEnabled());

    run(put("empty.apa", {"A,02,x,", "Z,&,"}));
    EXPECT_EQ(w->List1->count(), 0);
    for (QWidget* c : {static_cast<QWidget*>(w->Command1), static_cast<QWidget*>(w->Command4),
                       static_cast<QWidget*>(w->Command5), static_cast<QWidget*>(w->Check2)})
        EXPECT_TRUE(c->isEnabled()) << "no dead end after a run without rows";
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(ChainWindowTest, ACrustalFileLostDuringStepOneLeavesTheRowsOfStepOne)
{
    sp.onPump = [&] { std::remove(crustalPar.c_str()); };
    sp.answerNext(MsgResult::Ok);
    run(simaFile("in.sim"));
    sp.onPump = nullptr;
    ASSERT_FALSE(sp.boxes.empty());
    EXPECT_EQ(sp.boxes.back().text, crustalPar + "\r\nパラメータファイルを読み込めません。");
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(tools::chain::chainRowField(r[0], 7), "") << "fields 1 to 6 only";
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());

    // saved as SIMA, such a row has empty X and Y
    const std::string out = dir + "/half.sim";
    sp.chooseNextFile(out);
    w->Command2->click();
    EXPECT_NE(rt::cp932ToUtf8(slurp(out)).find("A00,\r\nA01,1,P1,,,,\r\n"), std::string::npos);
}

// 81 rows: two pages, the header on each, the second holding row 81 alone; the print keeps the direction
// the rows were made in and its own group-title line.
TEST_F(ChainWindowTest, PrintedPagesOfTheRows)
{
    const std::string row = "P               ,       1.000,       2.000,      3.00000000,      4.00000000,      ,"
                             "      5.00000000,      6.00000000,      ";
    for (int i = 0; i < 81; ++i) {
        w->List1->addItem(QString::fromStdString(row));
        w->List2->addItem(QString::number(i + 1));
    }
    w->Check2->click();  // the rows were not made in this direction: the print keeps forward
    w->Check2->setChecked(true);
    sp.recordingPrinter.pageWidth = 202.94;
    sp.recordingPrinter.pageHeight = 289.94;
    sp.answerNext(MsgResult::Ok);
    sp.choosePrinterNext(platform::cdlPortrait, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.orientation, platform::cdlPortrait);
    });
    w->Command7->click();
    EXPECT_EQ(sp.boxes.back().text, "A4縦で 2 ページになります。");
    std::vector<std::string> page1, page2;
    for (const auto& t : sp.recordingPrinter.texts) (t.page == 1 ? page1 : page2).push_back(t.text);
    ASSERT_EQ(page1.size(), 14u + 80u);
    ASSERT_EQ(page2.size(), 14u + 1u);
    EXPECT_EQ(page2[5], " 日本測地系→世界測地系(地殻変動前)→世界測地系(地殻変動後)");
    EXPECT_EQ(page2[14], row);
    EXPECT_EQ(sp.recordingPrinter.texts.front().x, 20);
}

}  // namespace
