// The batch button with the plane datum change behind it: datumXy2xyFile run from "一括変換(&G)" over a
// small file of X, Y points by the 3-parameter shift, as a Space listing (shown in the list from its 18th
// line, saved as written).
#include "batch_fixture.h"

#include "batch/datum_xy2xy.h"
#include "batch/dispatch.h"
#include "batch/xy2bl_file.h"
#include "core/point_list_row.h"
#include "runtime/sjis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <fstream>
#include <string>
#include <vector>

using namespace ui_test;

namespace {

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    return lines;
}

class PlaneEnginesWindowTest : public BatchTest {};

TEST_F(PlaneEnginesWindowTest, DatumChangeOfXyRunsFromTheBatchButton)
{
    frmMain& w = startBatch();
    batch::findEngine(core::ConversionKind::DatumChange, core::CoordinateRoute::XyToXy)->engine =
        batch::datumXy2xyFile;
    w.optWork[0]->click();
    w.optXy2->click();
    w.opt3->click();
    w.cmbPara->setCurrentIndex(8);  // zone IX
    const std::string in = folder.path().toStdString() + "/xy.txt";
    writeLines(in, {"# X Y name", "-12345.678 23456.789 P1", "x y BAD", "45678.123 -67890.456 P2"});

    std::string workBytes;
    scriptStart(in);
    sp.chooseNextFile(outPath(), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_FALSE(sp.boxes.empty());
    EXPECT_EQ(sp.boxes[0].text, "4行あります。\r\n変換を開始してよろしいですか？");
    EXPECT_EQ(rt::readFileBytes(outPath()), workBytes);

    const std::vector<std::string> lines = linesOf(workBytes);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(rt::cp932ToUtf8(lines[14]),
              std::string(25, ' ') + "日本測地系（入力値）" + std::string(14, ' ') + "世界測地系（計算値）");
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), rt::cp932ToUtf8(lines[17]));
    EXPECT_EQ(w.List1->item(1)->text().toStdString(), rt::cp932ToUtf8(lines[18]));
    EXPECT_EQ(lines[17].substr(0, 3), "P1 ");
    EXPECT_TRUE(lines[17].ends_with(" 3par"));
    // the cs2cs values of tests/data/plane_engines/threepar_xy_oracle.tsv
    const std::vector<std::string> p1 = core::rowValues(lines[17].substr(0, lines[17].size() - 4),
                                                        core::RowLayout::ShortPair);
    ASSERT_EQ(p1.size(), 4u);
    EXPECT_NEAR(std::stod(p1[2]), -11990.033945, 1e-3);
    EXPECT_NEAR(std::stod(p1[3]), 23163.428253, 1e-3);
}

// The wide datum change, inverse: the list shows the rows after 18 header lines, each row with both
// sides' latitude, longitude, bearing and scale, the JGD2000 side first.
TEST_F(PlaneEnginesWindowTest, DatumChangeOfXyWithLatitudesRunsFromTheBatchButton)
{
    frmMain& w = startBatch();
    batch::findEngine(core::ConversionKind::DatumChange, core::CoordinateRoute::XyToXyAndBl)->engine =
        batch::datumXy2xyAndBlFile;
    w.optWork[0]->click();
    w.optXy->click();
    w.opt3->click();
    w.chkInv->setChecked(true);
    w.cmbPara->setCurrentIndex(8);  // zone IX
    const std::string in = folder.path().toStdString() + "/xy.txt";
    writeLines(in, {"-11990.034 23163.428 P1", "x y BAD", "46033.426 -68183.244 P2"});

    std::string workBytes;
    scriptStart(in);
    sp.chooseNextFile(outPath(), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
    w.cmdIkkatsu->click();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(rt::readFileBytes(outPath()), workBytes);

    const std::vector<std::string> lines = linesOf(workBytes);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(rt::cp932ToUtf8(lines[5]).substr(0, 16), " 世界測地系");
    EXPECT_EQ(rt::cp932ToUtf8(lines[14]), std::string(21, ' ') + "世界測地系 " + std::string(78, '>') + " 日本測地系 " +
                                             std::string(78, '>'));
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), rt::cp932ToUtf8(lines[18]));
    EXPECT_EQ(w.List1->item(1)->text().toStdString(), rt::cp932ToUtf8(lines[19]));
    EXPECT_EQ(lines[18].size(), 205u);
    EXPECT_TRUE(lines[18].ends_with(" 3par"));
    // back to the Tokyo points of tests/data/plane_engines/threepar_xy_oracle.tsv, within the 3-parameter
    // shift's round trip
    const std::vector<std::string> p1 = core::rowValues(lines[18].substr(0, 201), core::RowLayout::FullPair);
    ASSERT_EQ(p1.size(), 12u);
    EXPECT_NEAR(std::stod(p1[6]), -12345.678, 0.05);
    EXPECT_NEAR(std::stod(p1[7]), 23456.789, 0.05);
}

// A SIMA file whose points are renamed loses its parcel records in every engine, not in the format
// conversion alone: the run says so before the save dialog, and keeps its output as it was.
TEST_F(PlaneEnginesWindowTest, RenamedSimaToSimaTellsThatTheParcelsAreLeftOut)
{
    const std::string sima = "A01,1,P1,-12345.678,23456.789,,\r\nA01,2,P2,45678.123,-67890.456,,\r\n"
                             "D00,1,LOT,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\nA99,\r\n";
    struct Case {
        const char* what;
        int kind;
        core::CoordinateRoute route;
        batch::FileEngine engine;
        bool serial;
        const char* prefix;
        bool told;
    } cases[] = {
        {"datum change, 連番", 0, core::CoordinateRoute::XyToXy, batch::datumXy2xyFile, true, "", true},
        {"datum change, 先頭", 0, core::CoordinateRoute::XyToXy, batch::datumXy2xyFile, false, "K", true},
        {"datum change, no renaming", 0, core::CoordinateRoute::XyToXy, batch::datumXy2xyFile, false, "", false},
        {"plane to latitude/longitude, 連番", 2, core::CoordinateRoute::XyToXyAndBl, batch::xy2blFile, true, "",
         true},
    };
    frmMain& w = startBatch();
    const std::string in = folder.path().toStdString() + "/in.sim";
    std::ofstream(in, std::ios::binary) << sima;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.ToOption();
        batch::findEngine(static_cast<core::ConversionKind>(c.kind), c.route)->engine = c.engine;
        w.optWork[static_cast<size_t>(c.kind)]->click();
        (c.route == core::CoordinateRoute::XyToXy ? w.optXy2 : w.optXy)->click();
        w.opt3->click();
        w.cmbPara->setCurrentIndex(8);  // zone IX
        w.Option1[3]->click();  // SIMA
        w.Check2->setChecked(c.serial);
        w.Text4[0]->setText(QString::fromStdString(c.prefix));
        const std::string saved = runSimaToSima(w, in, c.told);
        EXPECT_EQ(saved.find("D00") != std::string::npos, !c.told) << "the output is as it was";
        EXPECT_NE(saved.find("A01,"), std::string::npos);
    }
}

}  // namespace
