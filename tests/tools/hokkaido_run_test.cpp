// The Hokkaido file run's listing: numbers, the 32,000-row limit and the crustal pass's pumping.
#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/hokkaido/hokkaido_run.h"

#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "support/scripted_platform.h"
#include "tools/hokkaido_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tools::hokkaido;

// A list that records its rows and numbers and counts pumps. replaceRow lets the crustal pass
// rewrite rows in place.
struct FakeList : HokkaidoRunList {
    std::vector<std::string> rows, numbers;
    int pumps = 0;
    size_t rowCount() const override { return rows.size(); }
    std::string row(size_t i) const override { return rows[i]; }
    void addRow(const std::string& r, const std::string& n) override
    {
        rows.push_back(r);
        numbers.push_back(n);
    }
    void replaceRow(size_t i, const std::string& r) override { rows[i] = r; }
    void pumpEvents() override { ++pumps; }
};

class HokkaidoRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::batchMode = 1;
        kenUnit = 0;
        selectHokkaidoOrigin(6);
        core::zoneOriginLat = 440000.;
        core::zoneOriginLon = 1421500.;
        hokkaido_test::emptyGrid();
    }
    testing_support::ScriptedPlatform platform;
    FakeList list;
};

// A number from the file is kept. An empty number becomes the row's 1-based ordinal, so B, the
// second row, gets "2". A point that cannot be converted is still listed, with -9999. fields.
TEST_F(HokkaidoRunTest, NumbersComeFromTheFileOrTheOrdinal)
{
    HokkaidoFileRun run{HokkaidoTarget::TokyoDatum, {"454545.455", "181818.182"}, list};
    EXPECT_TRUE(listHokkaidoPoint(run, "A", "17", 504545.455, 211818.182));
    EXPECT_TRUE(listHokkaidoPoint(run, "B", "", 504545.455, 211818.182));  // an APA point
    EXPECT_TRUE(listHokkaidoPoint(run, "C", "", 504545.455, 1e12));       // not convertible: listed all the same
    EXPECT_EQ(list.numbers, (std::vector<std::string>{"17", "2", "3"}));
    EXPECT_NE(list.rows[2].find("-9999."), std::string::npos);
}

// listHokkaidoPoint returns false on the call that adds the 32,000th row, so 31,999 calls return
// true. A later call adds nothing.
TEST_F(HokkaidoRunTest, StopsAtThirtyTwoThousandRows)
{
    HokkaidoFileRun run{HokkaidoTarget::OldHokkaido, {"454545.455", "181818.182"}, list};
    int accepted = 0;
    for (int i = 0; i < 32001; ++i) {
        if (!listHokkaidoPoint(run, "P", "", 111098.6130, 376.8155)) break;
        ++accepted;
    }
    EXPECT_EQ(accepted, 31999);  // the 32,000th point is listed and ends the run
    EXPECT_EQ(list.rows.size(), 32000u);
    EXPECT_FALSE(listHokkaidoPoint(run, "P", "", 111098.6130, 376.8155));
    EXPECT_EQ(list.rows.size(), 32000u);
}

TEST_F(HokkaidoRunTest, CrustalPassPumpsAfterRowFiveAndEveryTwoHundred)
{
    HokkaidoFileRun run{HokkaidoTarget::CrustalCorrected, {"454545.455", "181818.182"}, list};
    for (int i = 0; i < 401; ++i) listHokkaidoPoint(run, "P", "", 504545.455, 211818.182);
    hokkaido_test::fillHokkaidoGrid(0.5f, -0.25f);
    // Reset so that only the pass's own pumps are counted.
    list.pumps = 0;
    // With 401 rows the pass pumps four times. Every row ends at the full CrustalCorrected length,
    // corrected or marked.
    runCrustalPass(list);
    EXPECT_EQ(list.pumps, 4);  // after rows 0, 5, 200 and 400
    for (const std::string& r : list.rows) EXPECT_EQ(r.size(), 17 + rowTailLength(HokkaidoTarget::CrustalCorrected));
}

}  // namespace
