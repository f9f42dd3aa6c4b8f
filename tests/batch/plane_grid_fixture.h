// The plane engines on a grid of their own: zone VI (36° N, 136° E) and a linear synthetic .par over
// 34°40'..35°20' N, 136°..137° E (bases 0.5" and -0.5"), with a point inside it.
#pragma once

#include "batch/grid_shift.h"
#include "lat_engine_fixture.h"
#include "runtime/format.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace batch_test {

class PlaneGridTest : public GridEngineTest {
protected:
    void SetUp() override
    {
        GridEngineTest::SetUp();
        settings.zoneNo = 6;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1360000;
        testing_support::ParFileOptions o;
        o.linear = true;
        o.records = 6400;
        o.linearBase1 = 0.5;
        o.linearBase2 = -0.5;
        loadGrid(o);
        inside = (o.firstLat1 * 80 + 20.5) / 120.0;
        insideL = 100 + (o.firstLon1 * 80 + 30.5) / 80.0;
    }
    void TearDown() override
    {
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1395000;
        GridEngineTest::TearDown();
    }
    // The plane point of (B, L) in the run's zone, as an input line "X Y name".
    static std::string pointLine(double B, double L, const char* name, batch::PlanePoint& p)
    {
        EXPECT_TRUE(batch::ProjectionContext(core::Grs80).toPlane(B, L, p));
        return rt::formatNumber(p.X, "0.00000000") + " " + rt::formatNumber(p.Y, "0.00000000") + " " + name + "\r\n";
    }
    double inside = 0, insideL = 0;
};

// The rows of tests/data/plane_engines/crust_linear_xy_oracle.tsv (scripts/make_crust_plane_oracle.py):
// X, Y, then X', Y' forward and X', Y' inverse on the grid of PlaneGridTest.
inline std::vector<std::array<double, 6>> crustLinearOracle()
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/plane_engines/crust_linear_xy_oracle.tsv");
    std::vector<std::array<double, 6>> table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::array<double, 6> r{};
        for (double& v : r) f >> v;
        table.push_back(r);
    }
    return table;
}

}  // namespace batch_test
