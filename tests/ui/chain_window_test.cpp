// The chain tool's window on the scripted platform: captions and the fixed-pitch titles, the direction
// toggle, the four checks of the run, a forward and an inverse run over SIMA fixtures with synthetic
// grids, the busy state during a run (clicks and the close box), cancel, an empty run, the direction
// kept with the rows, and the save and the page question of the print.
#include "chain_fixture.h"
#include "escaped_errors.h"

using namespace chain_test;

namespace {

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

namespace {

std::vector<std::string> fieldsFrom(const std::string& row, int first)
{
    std::vector<std::string> f;
    for (int k = first; k <= 9; ++k) f.emplace_back(tools::chain::chainRowField(row, k));
    return f;
}

// Exactly 32,000 points: every one listed, then the limit message and step 2 over all rows; what
// follows the 32,000th point is neither read nor carried.
TEST_F(ChainWindowTest, ExactlyThe32000PointsThenTheLimitAndStepTwo)
{
    const auto [x, y] = zone6(34.70, 136.30);
    std::vector<std::string> lines{"A00,", "D00,1,before,1,"};
    for (int i = 1; i <= 32000; ++i)
        lines.push_back("A01," + std::to_string(1000 + i) + ",Q," + std::to_string(x) + "," + std::to_string(y + i * 0.01) + ",,");
    lines.insert(lines.end(), {"A01,99999,LATE," + std::to_string(x) + "," + std::to_string(y) + ",,", "D00,2,after,1,", "A99,"});
    sp.answerNext(MsgResult::Ok);
    run(put("many.sim", lines));
    ASSERT_EQ(w->List1->count(), 32000);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "制限点数 32,000点に達しました。");
    EXPECT_EQ(w->List2->item(31999)->text(), "33000");
    EXPECT_EQ(core::scratchText, "\r\nD00,1,before,1,");
    // step 2 ran over every row, the last included
    for (int i : {0, 31999}) {
        const std::string r = w->List1->item(i)->text().toStdString();
        EXPECT_FALSE(tools::chain::isFailedField(tools::chain::chainRowField(r, 7))) << r;
        EXPECT_EQ(tools::chain::chainRowField(r, 9), "      ") << r;
    }
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(w->Command2->isEnabled());
}

// The names by the main window's naming options, cut at byte 16, with the records' own numbers.
TEST_F(ChainWindowTest, SerialNamesAndNamesCutAtByteSixteen)
{
    const auto [x, y] = zone6(34.70, 136.30);
    auto point = [&, x = x, y = y](const std::string& number, const std::string& name) {
        return "A01," + number + "," + name + "," + std::to_string(x) + "," + std::to_string(y) + ",,";
    };
    const std::vector<std::string> lines{point("7", "ABCDEFGHIJKLMNOPQRST"), point("8", "ABCDEFGHIJKLMNO境界"),
                                         point("9", "境界杭")};
    struct Case {
        bool serial;
        std::vector<std::string> names;
    } const cases[] = {
        {true, {"P1a             ", "P2a             ", "P3a             "}},
        {false, {"PABCDEFGHIJKLMNO", "PABCDEFGHIJKLMNO", "P境界杭a        "}},
    };
    host.options.namePrefix = "P";
    host.options.nameSuffix = "a";
    host.options.startNumber = 1;  // "001"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        host.options.serialNumbering = c.serial;
        run(put("names.sim", lines));
        const auto r = rows();
        ASSERT_EQ(r.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r[i].substr(0, r[i].find(',')), c.names[i]);
            EXPECT_EQ(rt::utf8ToCp932(r[i].substr(0, r[i].find(','))).size(), 16u);
            EXPECT_EQ(w->List2->item(static_cast<int>(i))->text().toStdString(), std::to_string(7 + i));
        }
        sp.answerNext(MsgResult::Yes);
        w->Command3->click();
    }

    // without prefix and suffix: the name field itself cut at byte 16, a split double-byte character blank
    host.options.namePrefix.clear();
    host.options.nameSuffix.clear();
    run(put("names.sim", lines));
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].substr(0, 17), "ABCDEFGHIJKLMNOP,");
    EXPECT_EQ(r[1].substr(0, 16), "ABCDEFGHIJKLMNO ");
    EXPECT_EQ(r[1][16], ',');
    EXPECT_EQ(fieldsFrom(r[0], 2), fieldsFrom(r[1], 2)) << "the same point";
}

// Input decimals 3: a file's 100.0005 is listed and converted as 100.001, half away from zero.
TEST_F(ChainWindowTest, InputDecimalsThreeRoundTheFileValueBeforeTheConversion)
{
    core::inXyDecimals = 1;  // "0.000"
    run(put("dec.sim", {"A01,1,D1,-144200.0005,27450.0,,", "A01,2,D2,-144200.001,27450,,", "A01,3,D3,100.0005,20.0,,",
                        "A01,4,D4,100.001,20.0,,"}));
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(tools::chain::chainRowField(r[0], 2), "     -144200.001");
    EXPECT_EQ(tools::chain::chainRowField(r[0], 3), "       27450.000");
    EXPECT_EQ(tools::chain::chainRowField(r[2], 2), "         100.001");
    EXPECT_EQ(tools::chain::chainRowField(r[0], 6), "      ") << "inside the grid";
    EXPECT_EQ(fieldsFrom(r[0], 2), fieldsFrom(r[1], 2));
    EXPECT_EQ(fieldsFrom(r[2], 2), fieldsFrom(r[3], 2));
}

// An error that none of the run's handlers catches (the memory running out in step 1, say) ends at the
// event loop's last resort, which shows it. The run still leaves the window as a step that failed with a
// handled error leaves it, free and without the hourglass, and the next run works.
TEST_F(ChainWindowTest, AnErrorThatEscapesTheRunLeavesTheWindowAsAHandledErrorDoes)
{
    const auto [x, y] = zone6(34.70, 136.30);
    std::vector<std::string> lines = {"A00,"};
    for (int i = 1; i <= 12; ++i)
        lines.push_back("A01," + std::to_string(i) + ",P" + std::to_string(i) + "," + std::to_string(x) + "," +
                        std::to_string(y) + ",,");
    const std::string input = put("many.sim", lines);
    ui_test::expectAnEscapedErrorToEndAsAHandledOne(
        sp, [&] { return ui_test::controlsState(*w, sp); },
        [&](const std::function<void()>& fail) {
            sp.onPump = [&] {
                if (w->List1->count() > 0) fail();  // in step 1, once a row is listed
            };
            sp.answerNext(MsgResult::Ok);  // the error
            sp.chooseNextFile(input);
            ui_test::clickThroughTheEventLoop(w->Command1);
            sp.onPump = nullptr;
        },
        [&] {
            EXPECT_FALSE(w->isBusy());
            EXPECT_TRUE(core::runStopped);
            sp.answerNext(MsgResult::Yes);
            w->Command3->click();
            EXPECT_EQ(w->List1->count(), 0);
        });
    run(input);
    EXPECT_EQ(rows().size(), 12u) << "the next run works";
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
