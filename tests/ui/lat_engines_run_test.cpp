// The latitude/longitude engines without a second pair of plane coordinates, and the projection of
// latitude/longitude files and of plane-coordinate files back to latitude and longitude, run from the batch button: the header the list skips, the rows it shows and
// the file saved.
#include "batch_fixture.h"

#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/crust_xy2xy.h"
#include "batch/grid_shift.h"
#include "runtime/format.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/xy2bl_file.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "support/parfile_generator.h"

#include <cstdio>

using namespace ui_test;

namespace {

class LatEngineRunTest : public BatchTest {
protected:
    ~LatEngineRunTest() override
    {
        core::parCount = 0;
        core::rebuildParIndex();
    }
    // Runs the batch button over the lines with the engine of the row behind it; the saved file's lines.
    std::vector<std::string> runAndSave(frmMain& w, const char* name, batch::FileEngine engine,
                                        const std::vector<std::string>& lines)
    {
        EXPECT_TRUE(batch::connectEngine(name, engine));
        const std::string in = folder.path().toStdString() + "/points.txt";
        writeLines(in, lines);
        scriptStart(in);
        sp.chooseNextFile(outPath());
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        std::vector<std::string> saved;
        const std::string bytes = rt::readFileBytes(outPath());
        for (size_t pos = 0, end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
            saved.push_back(rt::cp932ToUtf8(bytes.substr(pos, end - pos)));
        return saved;
    }
    // A linear crustal-deformation file of 16 header lines over 34°40'-35°20' N, 136°-137° E, loaded.
    void loadCrustalGrid()
    {
        testing_support::ParFileOptions grid;
        grid.line1 = testing_support::patchJgdLine1;
        grid.headerLines = 16;
        grid.linear = true;
        grid.records = 6400;
        const std::string par = folder.path().toStdString() + "/crust.par";
        testing_support::writeFileBytes(par, testing_support::generateParFile(grid).bytes);
        ASSERT_FALSE(core::loadParFile(par).empty());
    }
    static std::string listRow(const frmMain& w, int i) { return w.List1->item(i)->text().toStdString(); }
};

TEST_F(LatEngineRunTest, DatumChangeOfLatitudesAndLongitudes)
{
    frmMain& w = startBatch();
    w.optWork[0]->click();
    w.optBl2->click();
    w.opt3->click();
    const auto saved = runAndSave(w, "datumBl2blFile", batch::datumBl2blFile, {"# points", "353000 1394500 P1"});
    ASSERT_EQ(saved.size(), 19u);
    EXPECT_EQ(saved[15], std::string(25, ' ') + "日本測地系（入力値）" + std::string(13, ' ') + "世界測地系（計算値）");
    EXPECT_TRUE(saved[18].starts_with("P1                   353000.00000    1394500.00000 ")) << saved[18];
    EXPECT_TRUE(saved[18].ends_with(" 3par"));
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(listRow(w, 0), saved[18]);
}

TEST_F(LatEngineRunTest, CrustalCorrectionOfLatitudesAndLongitudes)
{
    ASSERT_NO_FATAL_FAILURE(loadCrustalGrid());
    frmMain& w = startBatch();
    w.optWork[1]->setEnabled(true);  // as a loaded crustal-deformation file allows
    w.optWork[1]->click();
    w.optBl2->click();
    w.chkInv->setChecked(true);
    // 34°45' 136°30' lies inside the generated area, 10°N 100°E does not
    const auto saved = runAndSave(w, "crustBl2blFile", batch::crustBl2blFile, {"344500 1363000 IN", "100000 1000000 OUT"});
    ASSERT_EQ(saved.size(), 20u);
    EXPECT_EQ(saved[15], std::string(27, ' ') + "変動後（入力値）" + std::string(17, ' ') + "変動前（計算値）");
    EXPECT_TRUE(saved[18].starts_with("IN                   344500.00000    1363000.00000 ")) << saved[18];
    EXPECT_EQ(saved[18].find("-9999."), std::string::npos);
    EXPECT_EQ(saved[19], "OUT                  100000.00000    1000000.00000           -9999.           -9999. ");
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(listRow(w, 1), saved[19]);
}

TEST_F(LatEngineRunTest, LatitudesAndLongitudesToPlaneCoordinates)
{
    frmMain& w = startBatch();
    w.optWork[2]->click();
    w.optBl->click();
    const auto saved = runAndSave(w, "bl2xyFile", batch::bl2xyFile,
                                  {"緯度 経度 点名", "360000 1395000 P1", "35 139 P2", "353000.5 1394500 P3"});
    ASSERT_EQ(saved.size(), 17u);
    EXPECT_EQ(saved[2], " 平面直角座標系： " + std::to_string(core::zoneNo) + " 系");
    EXPECT_EQ(saved[13], std::string(110, '-'));
    EXPECT_TRUE(saved[14].starts_with("P1                   360000.00000    1395000.00000 ")) << saved[14];
    EXPECT_EQ(saved[14].size(), 109u);
    // 35" and 1'39": far outside any zone's series, marked and not the values of P1
    EXPECT_EQ(saved[15].substr(51), "          -9999.           -9999.       -9999.     -9999. ");
    EXPECT_EQ(saved[16].find("-9999."), std::string::npos);
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(listRow(w, 2), saved[16]);
}

TEST_F(LatEngineRunTest, PlaneCoordinatesToLatitudesAndLongitudes)
{
    frmMain& w = startBatch();
    w.optWork[2]->click();
    w.optXy->click();
    const auto saved = runAndSave(w, "xy2blFile", batch::xy2blFile, {"X Y 点名", "0 0 P1", "1e20 0 P2", "1000 -1000 P3"});
    ASSERT_EQ(saved.size(), 17u);
    EXPECT_EQ(saved[3], " 測地系：世界測地系");
    EXPECT_EQ(saved[13], std::string(110, '-'));
    EXPECT_EQ(saved[14].size(), 109u);
    EXPECT_TRUE(saved[14].starts_with("P1              ")) << saved[14];
    // no result for an absurd X: marked in its angles and scale, never the values of P1
    EXPECT_EQ(saved[15].substr(51), "          -9999.           -9999.       -9999.     -9999. ");
    EXPECT_EQ(saved[16].find("-9999."), std::string::npos);
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(listRow(w, 2), saved[16]);
}

// Both crustal engines of plane coordinates: a point inside the generated grid is corrected, the zone's
// origin (outside it) is marked on its output side.
TEST_F(LatEngineRunTest, CrustalCorrectionOfPlaneCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(loadCrustalGrid());
    frmMain& w = startBatch();
    w.optWork[1]->setEnabled(true);  // as a loaded crustal-deformation file allows
    w.optWork[1]->click();
    core::fillEllipsoids();
    // the origin of zone VI, near the generated area
    const double lat0 = core::zoneOriginLat, lon0 = core::zoneOriginLon;
    core::zoneOriginLat = 360000;
    core::zoneOriginLon = 1360000;
    batch::PlanePoint p;
    ASSERT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(34.75, 136.5, p));
    const std::string in = rt::formatNumber(p.X, "0.000") + " " + rt::formatNumber(p.Y, "0.000") + " IN";

    w.optXy->click();
    const auto wide = runAndSave(w, "crustXy2xyAndBlFile", batch::crustXy2xyAndBlFile, {in, "0 0 OUT"});
    ASSERT_EQ(wide.size(), 20u);
    EXPECT_EQ(wide[4], " 測地系：世界測地系");
    EXPECT_EQ(wide[17], std::string(200, '-'));
    EXPECT_TRUE(wide[18].starts_with("IN ")) << wide[18];
    EXPECT_EQ(wide[18].find("-9999."), std::string::npos);
    EXPECT_NE(wide[19].find("-9999."), std::string::npos);
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(listRow(w, 1), wide[19]);

    w.optXy2->setEnabled(true);  // as a loaded crustal-deformation file allows
    w.optXy2->setChecked(true);
    ASSERT_TRUE(w.optXy2->isChecked());
    std::remove(outPath().c_str());  // a fresh save, no question about the file of the first run
    const auto narrow = runAndSave(w, "crustXy2xyFile", batch::crustXy2xyFile, {in, "0 0 OUT"});
    ASSERT_EQ(narrow.size(), 19u);
    EXPECT_EQ(narrow[16], std::string(84, '-'));
    EXPECT_EQ(narrow[17].size(), 85u);
    EXPECT_EQ(narrow[17].find("-9999."), std::string::npos);
    EXPECT_EQ(narrow[18].substr(51), "          -9999.           -9999. ");
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(listRow(w, 0), narrow[17]);
    core::zoneOriginLat = lat0;
    core::zoneOriginLon = lon0;
}

}  // namespace
