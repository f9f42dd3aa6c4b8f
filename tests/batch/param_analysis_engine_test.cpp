// The parameter analysis end to end without the window: the nodes of a synthetic TKY2JGD-type and
// PatchJGD-type grid extracted, run through the real latitude/longitude engines with the analysis's
// options, and turned into the analysis KML, whose dx and dy are checked against cs2cs: the node and the
// node moved by its own record's shifts (a linear grid, nodes away from its edges), both projected in
// the zone (Bessel or GRS-80 before, GRS-80 after, k 0.9999).
#include "batch/kml_writer.h"
#include "batch/lat_engines.h"
#include "batch/param_analysis.h"
#include "core/work_files.h"
#include "lat_engine_fixture.h"
#include "support/cs2cs.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

using batch_test::GridEngineTest;

class AnalysisEndToEnd : public GridEngineTest {
protected:
    void TearDown() override
    {
        core::zoneNo = 9;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1395000;
        GridEngineTest::TearDown();
    }
    // X (northing) and Y (easting) of each (B, L) by cs2cs on the ellipsoid, zone 6 (36°N, 136°E); nothing
    // where cs2cs is not installed.
    static std::optional<std::vector<std::pair<double, double>>>
    project(const std::vector<std::pair<double, double>>& points, const char* ellps)
    {
        std::vector<testing_support::Cs2csPoint> lonLat;
        for (auto [B, L] : points) lonLat.push_back({L, B});
        const std::string e = ellps;
        const auto en = testing_support::cs2cs(
            "+proj=longlat +ellps=" + e + " +to +proj=tmerc +lat_0=36 +lon_0=136 +k=0.9999 +x_0=0 +y_0=0 +ellps=" + e,
            lonLat, "%.6f");
        if (!en) return std::nullopt;
        std::vector<std::pair<double, double>> xy;
        for (auto [e, n] : *en) xy.emplace_back(n, e);
        return xy;
    }
};

double round3(double v) { return std::round(v * 1000) / 1000; }

TEST_F(AnalysisEndToEnd, ShiftsAgreeWithCs2cs)
{
    struct Case {
        const char* what;
        const char* line1;
        int headerLines;
        batch::FileEngine engine;
        core::ConversionKind kind;
        const char* ellipsoidBefore;
    };
    const Case cases[] = {
        {"TKY2JGD type", testing_support::tky2jgdLine1, 2, batch::datumBl2blxyFile, core::ConversionKind::DatumChange,
         "bessel"},
        {"PatchJGD type", testing_support::patchJgdLine1, 16, batch::crustBl2blxyFile,
         core::ConversionKind::CrustalCorrection, "GRS80"},
    };
    for (const Case& c : cases) {
        testing_support::ParFileOptions grid;
        grid.line1 = c.line1;
        grid.headerLines = c.headerLines;
        grid.linear = true;
        grid.records = 6400;  // the first-order mesh 5236: 34°40' to 35°20', 136° to 137°
        const std::string parPath = path("grid.par");
        testing_support::writeFileBytes(parPath, testing_support::generateParFile(grid).bytes);
        ASSERT_FALSE(core::loadParFile(parPath).empty()) << c.what;

        // the nodes of a rectangle well inside the grid
        const std::string nodes = core::workFilePath(path(""), "temp");
        {
            rt::TextFileReader in(parPath);
            rt::TextFileWriter out(nodes, rt::TextFileWriter::Mode::Output);
            const auto extracted = batch::extractNodes(in, out, {35.1, 136.5, 35.0, 136.4});
            out.close();
            ASSERT_GT(extracted.nodes, 50u) << c.what;
        }

        // the engine with the analysis's options
        core::zoneNo = 6;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1360000;
        settings.zoneNo = 6;
        settings.inBlFormat = settings.outBlFormat = core::DecimalDeg;
        settings.inXyDecimals = settings.outXyDecimals = core::Places3;
        options = core::BatchOptions{};
        options.conversionKind = c.kind;
        options.route = core::CoordinateRoute::BlToBlAndXy;
        options.datumMethod = core::DatumMethod::RegionalOnly;
        options.saveFormat = core::SaveFormat::Space;
        {
            rt::TextFileWriter listing(core::workFilePath(path(""), "temp2"), rt::TextFileWriter::Mode::Output);
            result = c.engine(context(nodes, &listing));
        }
        ASSERT_EQ(result.end, batch::RunEnd::Finished) << c.what;
        ASSERT_EQ(result.failedPoints, 0) << c.what;
        const size_t placemarks = batch::makeAnalysisKml(path(""), 6);
        ASSERT_EQ(placemarks, static_cast<size_t>(result.points)) << c.what;

        // read back: code, dx, dy of every placemark
        std::vector<std::string> codes;
        std::vector<std::pair<double, double>> shifts, before, after;
        std::istringstream kml(bytesOf(core::workFilePath(path(""), "kml.txt")));
        for (std::string line; std::getline(kml, line);) {
            if (const size_t at = line.find("ｺｰﾄﾞ　"); at != std::string::npos) {
                codes.push_back(line.substr(at + std::string("ｺｰﾄﾞ　").size(), 8));
                const auto node = batch::meshNode(codes.back());
                ASSERT_TRUE(node);
                const auto s = testing_support::linearGridValue(grid, node->lat, node->lon);
                before.emplace_back(node->lat, node->lon);
                after.emplace_back(node->lat + s.first / 3600, node->lon + s.second / 3600);
            }
            if (const size_t at = line.find("<div>dx = "); at != std::string::npos) {
                const double dx = std::strtod(line.c_str() + at + 10, nullptr);
                const size_t dyAt = line.find("dy = ");
                shifts.emplace_back(dx, std::strtod(line.c_str() + dyAt + 5, nullptr));
            }
        }
        ASSERT_EQ(codes.size(), placemarks) << c.what;
        ASSERT_EQ(shifts.size(), placemarks) << c.what;
        const auto xy0 = project(before, c.ellipsoidBefore);
        const auto xy1 = project(after, "GRS80");
        if (!xy0 || !xy1) GTEST_SKIP() << "cs2cs is not installed";
        ASSERT_EQ(xy0->size(), placemarks);
        ASSERT_EQ(xy1->size(), placemarks);
        for (size_t i = 0; i < placemarks; ++i) {
            // the listing holds X and Y with three decimals: the oracle is rounded alike
            EXPECT_NEAR(shifts[i].first, round3((*xy1)[i].first) - round3((*xy0)[i].first), 0.001 + 1e-9)
                << c.what << " " << codes[i];
            EXPECT_NEAR(shifts[i].second, round3((*xy1)[i].second) - round3((*xy0)[i].second), 0.001 + 1e-9)
                << c.what << " " << codes[i];
        }
    }
}

}  // namespace
