// The batch button with the latitude/longitude engines behind it: datumBl2blxyFile and crustBl2blxyFile
// run from "一括変換(&G)" over a small file of packed latitudes and longitudes, as a Space listing (shown
// in the list, saved as written) and as SIMA (the engine's G00 record and data title for the side
// written, the points without plane coordinates left out and said so).
#include "batch_fixture.h"

#include "batch/grid_shift.h"
#include "batch/lat_engines.h"
#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/point_list_row.h"
#include "core/threepar.h"
#include "runtime/format.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"

#include <QComboBox>
#include <QListWidget>

#include <string>
#include <vector>

using namespace ui_test;
using platform::MsgResult;

namespace {

batch::RunContext lastContext;

batch::RunResult runDatum(const batch::RunContext& context)
{
    lastContext = context;
    return batch::datumBl2blxyFile(context);
}
batch::RunResult runCrustal(const batch::RunContext& context)
{
    lastContext = context;
    return batch::crustBl2blxyFile(context);
}

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string rightAligned16(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }

class LatEnginesWindowTest : public BatchTest {
protected:
    ~LatEnginesWindowTest() override
    {
        core::parCount = 0;
        core::rebuildParIndex();
    }

    // The window with both engines in the dispatch table (every other row keeps the fake engine).
    frmMain& startWithEngines()
    {
        frmMain& w = startBatch();
        batch::findEngine(core::ConversionKind::DatumChange, core::CoordinateRoute::BlToBlAndXy)->engine = runDatum;
        batch::findEngine(core::ConversionKind::CrustalCorrection, core::CoordinateRoute::BlToBlAndXy)->engine =
            runCrustal;
        return w;
    }

    std::string latLonFile(const std::vector<std::string>& lines)
    {
        const std::string path = folder.path().toStdString() + "/latlon.txt";
        writeLines(path, lines);
        return path;
    }

    // A Space run to out.txt: the work file as the save dialog found it.
    std::string spaceRun(frmMain& w, const std::string& in, int lines)
    {
        std::string workBytes;
        sp.boxes.clear();
        scriptStart(in);
        sp.chooseNextFile(outPath(), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(sp.boxes.size(), 1u);
        if (!sp.boxes.empty()) {
            EXPECT_EQ(sp.boxes[0].text, std::to_string(lines) + "行あります。\r\n変換を開始してよろしいですか？");
        }
        EXPECT_EQ(rt::readFileBytes(outPath()), workBytes);
        EXPECT_FALSE(exists(workPath()));
        return workBytes;
    }

    // A SIMA run to out.sim with `leftOut` points said to be left out.
    std::string simaRun(frmMain& w, const std::string& in, int leftOut)
    {
        sp.boxes.clear();
        scriptStart(in);
        if (leftOut > 0) sp.answerNext(MsgResult::Ok);
        sp.chooseNextFile(outPath("out.sim"));
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(sp.boxes.size(), leftOut > 0 ? 2u : 1u);
        if (leftOut > 0 && sp.boxes.size() == 2) {
            EXPECT_EQ(sp.boxes[1].text, std::to_string(leftOut) + "点は変換できなかったため、出力に含めていません。");
        }
        EXPECT_EQ(w.List1->count(), 0);
        return rt::readFileBytes(outPath("out.sim"));
    }

    // X and Y of (B, L) on an ellipsoid as the run writes them, or "-9999." without a projection.
    static std::pair<std::string, std::string> planeTexts(int16_t ellipsoid, double B, double L, int16_t decimals)
    {
        batch::PlanePoint p;
        if (!batch::ProjectionContext(ellipsoid).toPlane(B, L, p)) return {core::failedText, core::failedText};
        const std::string mask = core::xyPattern(decimals);
        return {rt::formatNumber(p.X, mask), rt::formatNumber(p.Y, mask)};
    }

    static std::string simaFile(const std::string& coordinateSystem, const std::string& title,
                                const std::string& points)
    {
        return rt::utf8ToCp932("Z00,/Tolv TOOL 4 DATA/,\r\nG00,03," + coordinateSystem + "\r\nZ00,/" + title +
                               "/,\r\nA00,\r\n") +
               points + "A99,\r\n";
    }
};

// The datum change by the 3-parameter shift in zone IX: P1 in the zone, FAR (125° E) out of the series'
// reach on both sides.
TEST_F(LatEnginesWindowTest, DatumChangeRunsFromTheBatchButton)
{
    frmMain& w = startWithEngines();
    w.optWork[0]->click();
    w.optBl->click();
    w.opt3->click();
    w.cmbPara->setCurrentIndex(8);  // zone IX
    const std::string in = latLonFile({"緯度 経度 点名", "353000 1394500 P1", "353000 1250000 FAR"});

    const std::string workBytes = spaceRun(w, in, 3);
    const std::vector<std::string> lines = linesOf(workBytes);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(rt::cp932ToUtf8(lines[14]).substr(0, 21 + std::string("日本測地系").size()),
              std::string(21, ' ') + "日本測地系");
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), rt::cp932ToUtf8(lines[18]));
    EXPECT_EQ(w.List1->item(1)->text().toStdString(), rt::cp932ToUtf8(lines[19]));

    const int16_t decimals = lastContext.settings.inXyDecimals;
    ASSERT_EQ(lastContext.settings.inBlFormat, core::PackedDms);
    ASSERT_EQ(lastContext.settings.outBlFormat, core::PackedDms);
    // the degrees of the packed values as the run reads them
    const double B = core::unpackDdmmss(353000.), L = core::unpackDdmmss(1394500.);
    double B2, L2;
    core::transform3ParForward(B, L, B2, L2);
    const auto [x1, y1] = planeTexts(core::Bessel, B, L, decimals);
    const auto [x2, y2] = planeTexts(core::Grs80, B2, L2, lastContext.settings.outXyDecimals);
    const std::vector<std::string> p1 = core::rowValues(lines[18], core::RowLayout::FullPair);
    ASSERT_EQ(p1.size(), 12u);
    EXPECT_EQ(lines[18].substr(0, 3), "P1 ");
    EXPECT_TRUE(lines[18].ends_with(" 3par"));
    EXPECT_EQ(p1[0], "353000.00000");
    EXPECT_EQ(p1[1], "1394500.00000");
    EXPECT_EQ(p1[2], x1);
    EXPECT_EQ(p1[3], y1);
    EXPECT_EQ(p1[6], core::latLonText(B2));
    EXPECT_EQ(p1[7], core::latLonText(L2));
    EXPECT_EQ(p1[8], x2);
    EXPECT_EQ(p1[9], y2);
    const std::vector<std::string> far = core::rowValues(lines[19], core::RowLayout::FullPair);
    ASSERT_EQ(far.size(), 12u);
    for (int i : {2, 3, 4, 8, 9, 10}) EXPECT_EQ(far[static_cast<size_t>(i)], "-9999.") << i;

    // SIMA, after "初期化": the side written by SaveSide and chkInv; FAR left out every time
    w.ToOption();
    w.Option1[3]->click();
    ASSERT_EQ(lastContext.settings.zoneNo, 9);
    const std::string zone = "平面直角座標系(9系)";
    struct Case {
        bool inverse;
        int sideButton;  // Option1[5] the input side, Option1[6] the output side
        const char* title;
        int16_t ellipsoid;
        bool shifted;
    } cases[] = {
        {false, 5, "日本測地系 座標データ", core::Bessel, false},
        {false, 6, "世界測地系 座標データ", core::Grs80, true},
        {true, 5, "世界測地系 座標データ", core::Grs80, false},
        {true, 6, "日本測地系 座標データ", core::Bessel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inverse << c.sideButton);
        if (w.chkInv->isChecked() != c.inverse) w.chkInv->click();
        w.Option1[c.sideButton]->click();
        const std::string bytes = simaRun(w, in, 1);
        double b = B, l = L;
        if (c.shifted) {
            if (c.inverse)
                core::transform3ParInverse(B, L, b, l);
            else
                core::transform3ParForward(B, L, b, l);
        }
        const auto [x, y] = planeTexts(c.ellipsoid, b, l, c.shifted ? lastContext.settings.outXyDecimals : decimals);
        EXPECT_EQ(bytes, simaFile(zone, c.title, "A01,1,P1," + rightAligned16(x) + "," + rightAligned16(y) + ",,\r\n"));
    }
}

// The crustal correction by a loaded grid of small linear shifts: C1 inside the grid, OFF outside it (its
// output side "-9999.", so only a SIMA file of the output side leaves it out).
TEST_F(LatEnginesWindowTest, CrustalCorrectionRunsFromTheBatchButton)
{
    frmMain& w = startWithEngines();
    testing_support::ParFileOptions o;
    o.linear = true;
    o.records = 6400;
    o.linearBase1 = 0.5;
    o.linearBase2 = -0.5;
    const auto grid = testing_support::generateParFile(o);
    core::parCount = static_cast<int32_t>(grid.records.size());
    for (size_t i = 0; i < grid.records.size(); ++i) {
        core::parMesh[i + 1] = grid.records[i].mesh;
        core::parDB[i + 1] = grid.records[i].value1;
        core::parDL[i + 1] = grid.records[i].value2;
    }
    core::rebuildParIndex();
    w.optWork[1]->setEnabled(true);  // as a loaded crustal-deformation file allows
    w.optWork[1]->click();
    w.optBl->click();
    w.cmbPara->setCurrentIndex(5);  // zone VI, 136° E: the grid's area
    const std::string in = latLonFile({"350000 1363000 C1", "300000 1350000 OFF"});

    const std::string workBytes = spaceRun(w, in, 2);
    const std::vector<std::string> lines = linesOf(workBytes);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(rt::cp932ToUtf8(lines[4]), " 測地系：世界測地系");
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), lines[18]);
    EXPECT_EQ(w.List1->item(1)->text().toStdString(), lines[19]);

    const double B = core::unpackDdmmss(350000.), L = core::unpackDdmmss(1363000.);
    double B2, L2;
    ASSERT_TRUE(batch::gridShift(B, L, false, batch::ShiftKind::Crustal, B2, L2));
    const auto [x1, y1] = planeTexts(core::Grs80, B, L, lastContext.settings.inXyDecimals);
    const auto [x2, y2] = planeTexts(core::Grs80, B2, L2, lastContext.settings.outXyDecimals);
    EXPECT_EQ(lines[18].back(), ' ');
    const std::vector<std::string> c1 = core::rowValues(lines[18], core::RowLayout::FullPair);
    ASSERT_EQ(c1.size(), 12u);
    EXPECT_EQ(c1[2], x1);
    EXPECT_EQ(c1[3], y1);
    EXPECT_EQ(c1[6], core::latLonText(B2));
    EXPECT_EQ(c1[7], core::latLonText(L2));
    EXPECT_EQ(c1[8], x2);
    EXPECT_EQ(c1[9], y2);
    const std::vector<std::string> off = core::rowValues(lines[19], core::RowLayout::FullPair);
    ASSERT_EQ(off.size(), 12u);
    EXPECT_NE(off[2], "-9999.");
    for (size_t i = 6; i < 12; ++i) EXPECT_EQ(off[i], "-9999.") << i;

    w.ToOption();
    w.Option1[3]->click();
    ASSERT_EQ(lastContext.settings.zoneNo, 6);
    const std::string zone = "世界測地系(6系)";
    const auto [offX, offY] = planeTexts(core::Grs80, core::unpackDdmmss(300000.), core::unpackDdmmss(1350000.), lastContext.settings.inXyDecimals);
    w.Option1[5]->click();
    EXPECT_EQ(simaRun(w, in, 0),
              simaFile(zone, "地殻変動前 座標データ",
                       "A01,1,C1," + rightAligned16(x1) + "," + rightAligned16(y1) + ",,\r\nA01,2,OFF," +
                           rightAligned16(offX) + "," + rightAligned16(offY) + ",,\r\n"));
    w.Option1[6]->click();
    EXPECT_EQ(simaRun(w, in, 1),
              simaFile(zone, "地殻変動後 座標データ",
                       "A01,1,C1," + rightAligned16(x2) + "," + rightAligned16(y2) + ",,\r\n"));
    w.chkInv->click();  // the inverse's output side is the state before the deformation
    const std::string inverse = simaRun(w, in, 1);
    EXPECT_NE(inverse.find(rt::utf8ToCp932("Z00,/地殻変動前 座標データ/,")), std::string::npos);
}

}  // namespace
