#include "core/ellipsoid.h"
#include "core/threepar.h"
#include "support/cs2cs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

class ThreeParTest : public ::testing::Test {
protected:
    void SetUp() override { core::fillEllipsoids(); }
};

TEST_F(ThreeParTest, ForwardShiftGivesTheKnownValues)
{
    struct Case {
        double B, L, outB, outL;
    } cases[] = {
        {35, 139, 35.0032950432, 138.9968577991},
        {36, 140, 36.0032093017, 139.9967332771},
    };
    for (const Case& c : cases) {
        double b, l;
        core::transform3ParForward(c.B, c.L, b, l);
        EXPECT_NEAR(b, c.outB, 5e-11) << c.B << " " << c.L;
        EXPECT_NEAR(l, c.outL, 5e-11) << c.B << " " << c.L;
    }
}

TEST_F(ThreeParTest, InverseUndoesTheForwardShiftThanksToItsSecondPass)
{
    for (double B = 20; B <= 46; B += 2.6) {
        for (double L = 122; L <= 154; L += 3.2) {
            double b, l, back, backL;
            core::transform3ParForward(B, L, b, l);
            core::transform3ParInverse(b, l, back, backL);
            EXPECT_NEAR(back, B, 1e-9) << B << " " << L;
            EXPECT_NEAR(backL, L, 1e-9) << B << " " << L;
        }
    }

    // the first pass alone (JGD2000 height 0) misses by about 1.8e-8 degrees in latitude
    double b, l;
    core::transform3ParForward(35, 139, b, l);
    const double deg = 0.0174532925199433;
    double X, Y, Z, B1 = 0, L1 = 0, h1 = 0;
    core::convertBlhToXyz(b * deg, l * deg, 0, X, Y, Z, core::ellipsoids[core::Grs80]);
    core::shift3ParInverse(X, Y, Z, X, Y, Z);
    core::convertXyzToBlh(X, Y, Z, B1, L1, h1, core::ellipsoids[core::Bessel]);
    EXPECT_NEAR(std::abs(B1 * 57.2957795130823 - 35), 1.8e-8, 0.3e-8);
}

TEST_F(ThreeParTest, ShiftsAddAndSubtractTheTranslation)
{
    double x, y, z;
    core::shift3ParForward(-3959340.0, 3352854.0, 3697471.0, x, y, z);
    EXPECT_EQ(x, -3959340.0 - 146.414);
    EXPECT_EQ(y, 3352854.0 + 507.337);
    EXPECT_EQ(z, 3697471.0 + 680.507);
    core::shift3ParInverse(x, y, z, x, y, z);
    EXPECT_NEAR(x, -3959340.0, 1e-9);
    EXPECT_NEAR(y, 3352854.0, 1e-9);
    EXPECT_NEAR(z, 3697471.0, 1e-9);
}

TEST_F(ThreeParTest, GeocentricRoundTripAndTheAxis)
{
    const core::EllipsoidRecord& grs = core::ellipsoids[core::Grs80];
    const double deg = 0.0174532925199433;
    double X, Y, Z, B, L, h;
    core::convertBlhToXyz(35.5 * deg, 139.75 * deg, 123.4, X, Y, Z, grs);
    EXPECT_LT(X, 0);  // Japan: X negative, Y positive, the longitude from atan(Y/X) + pi
    EXPECT_GT(Y, 0);
    core::convertXyzToBlh(X, Y, Z, B, L, h, grs);
    EXPECT_NEAR(B / deg, 35.5, 1e-10);  // the closed form: a few micrometres at this height
    EXPECT_NEAR(L / deg, 139.75, 1e-11);
    EXPECT_NEAR(h, 123.4, 1e-6);

    // west of Greenwich and in the western hemisphere's other quadrant
    core::convertBlhToXyz(-33.0 * deg, -70.5 * deg, 0, X, Y, Z, grs);
    core::convertXyzToBlh(X, Y, Z, B, L, h, grs);
    EXPECT_NEAR(L / deg, -70.5, 1e-11);
    core::convertBlhToXyz(10.0 * deg, -120.0 * deg, 0, X, Y, Z, grs);
    core::convertXyzToBlh(X, Y, Z, B, L, h, grs);
    EXPECT_NEAR(L / deg, -120.0, 1e-9);

    // on the polar axis the outputs keep what they held
    B = 1.25, L = 2.5, h = 3.75;
    core::convertXyzToBlh(0, 0, 6356752.0, B, L, h, grs);
    EXPECT_EQ(B, 1.25);
    EXPECT_EQ(L, 2.5);
    EXPECT_EQ(h, 3.75);
}

// proj's own geocentric translation agrees to well below a millimetre. Made with:
//   cs2cs -f %.12f +proj=longlat +ellps=bessel +towgs84=-146.414,507.337,680.507
//         +to +proj=longlat +ellps=GRS80 +towgs84=0,0,0
// (without +towgs84 on the target, proj makes no datum shift at all).
TEST_F(ThreeParTest, AgreesWithProjCs2cs)
{
    std::vector<testing_support::Cs2csPoint> lonLat;
    for (double B = 20; B <= 46; B += 1.3)
        for (double L = 120; L <= 154; L += 1.7) lonLat.push_back({L, B});
    const auto proj = testing_support::cs2cs("+proj=longlat +ellps=bessel +towgs84=-146.414,507.337,680.507 "
                                             "+to +proj=longlat +ellps=GRS80 +towgs84=0,0,0",
                                             lonLat);
    if (!proj) GTEST_SKIP() << "cs2cs is not installed";
    ASSERT_EQ(proj->size(), lonLat.size());
    double worst = 0;
    for (size_t i = 0; i < lonLat.size(); ++i) {
        const auto [L, B] = lonLat[i];
        const auto [projL, projB] = (*proj)[i];
        double b, l;
        core::transform3ParForward(B, L, b, l);
        worst = std::max({worst, std::abs(b - projB), std::abs(l - projL)});
        EXPECT_NEAR(b, projB, 1e-9) << B << " " << L;  // 1e-9 degrees: 0.1 mm
        EXPECT_NEAR(l, projL, 1e-9) << B << " " << L;
    }
    char worstText[32];
    std::snprintf(worstText, sizeof worstText, "%.3e", worst);
    RecordProperty("worst_difference_degrees", worstText);
}

}  // namespace
