// The converter's own conversion (keiset, tolv): the texts it must give, and agreement with an exact
// transverse Mercator (tests/data/kml_tolv_oracle.tsv, made by scripts/make_kml_tolv_oracle.py with cs2cs).
#include "tools/simakml/kml_projection.h"

#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using tools::simakml::KmlProjection;

namespace {

struct TextCase {
    int zone;
    const char* x;
    const char* y;
    const char* latitude;
    const char* longitude;
};

TEST(KmlProjection, GivesTheSixDecimalTextsOfKnownPoints)
{
    const TextCase cases[] = {
        {9, "0.000", "0.000", "36.000000", "139.833333"},        // zone origin
        {18, "0.000", "0.000", "20.000000", "136.000000"},
        {11, "0.000", "0.000", "44.000000", "140.250000"},       // origin longitude in degrees and minutes
        {13, "0", "0", "44.000000", "144.250000"},
        {9, "100000.000", "50000.000", "36.899931", "140.394377"},
        {1, "300000.000", "-300000.000", "35.659104", "126.187183"},  // far from the central meridian
        {9, " -5.000 ", "1e3", "35.999954", "139.844425"},  // numeric texts (cs2cs: 35.999954421, 139.844425376)
    };
    for (const auto& c : cases) {
        KmlProjection p;
        p.keiset(c.zone - 1);
        std::string b, l;
        p.tolv(c.x, c.y, b, l);
        EXPECT_EQ(b, c.latitude) << "zone " << c.zone << " " << c.x << "," << c.y;
        EXPECT_EQ(l, c.longitude) << "zone " << c.zone << " " << c.x << "," << c.y;
    }
}

TEST(KmlProjection, AgreesWithCs2csInEveryZone)
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/kml_tolv_oracle.tsv");
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int zone = 0;
        double x = 0, y = 0, lat = 0, lon = 0;
        fields >> zone >> x >> y >> lat >> lon;
        KmlProjection p;
        p.keiset(zone - 1);
        double b = 0, l = 0;
        p.tolv(x, y, b, l);
        // The series holds well inside the six decimals near the origin, and to about 0.1 m 300 km away.
        const double tolerance = std::abs(y) > 200000 ? 2e-6 : 2e-8;
        EXPECT_NEAR(b, lat, tolerance) << line;
        EXPECT_NEAR(l, lon, tolerance) << line;
        ++count;
    }
    EXPECT_EQ(count, 19 * 5 + 1) << "tests/data/kml_tolv_oracle.tsv missing or cut";
}

TEST(KmlProjection, KeisetOutsideTheListKeepsTheOriginAndTolvRefusesNonNumbers)
{
    KmlProjection p;
    EXPECT_EQ(p.cB1(), 0);
    EXPECT_EQ(p.cL1(), 0);
    p.keiset(8);
    for (const int index : {-1, 19, 100}) {
        p.keiset(index);
        EXPECT_EQ(p.cB1(), 360000) << index;
        EXPECT_EQ(p.cL1(), 1395000) << index;
    }
    std::string b = "kept", l = "kept";
    for (const char* bad : {"", "abc", "12.5m"}) {
        try {
            p.tolv(bad, "0", b, l);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::errTypeMismatch);
        }
    }
    EXPECT_EQ(b, "kept");
}

}  // namespace
