// The point calculations of the coordinate geometry tool: the cases their slope forms got wrong (lines
// along the axes, parallel directions, touching circles and lines) and points worked out by hand.
#include "tools/cogo/cogo_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tools::cogo;

namespace {

constexpr double mm = 1e-6;  // far below a millimetre, far above rounding noise

void expectPoint(const PlanePoint& p, double x, double y, double tolerance = mm)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

}  // namespace

TEST(CogoKernels, FootOfThePerpendicular)
{
    struct Case {
        PlanePoint a, b, c;
        double x, y;
    } cases[] = {
        {{0, 0}, {0, 10}, {5, 3}, 0, 3},          // along the Y axis
        {{0, 0}, {10, 0}, {3, 5}, 3, 0},          // along the X axis
        {{0, 0}, {10, 10}, {10, 0}, 5, 5},
        {{100, 100}, {200, 300}, {100, 100}, 100, 100},  // C on the line
        {{0, 0}, {10, 0}, {-5, 7}, -5, 0},        // beyond A
    };
    for (const Case& c : cases) {
        const KernelResult r = footOfPerpendicular(c.a, c.b, c.c);
        ASSERT_TRUE(r.ok());
        expectPoint(r.p1, c.x, c.y);
    }
    EXPECT_EQ(footOfPerpendicular({1, 2}, {1, 2}, {5, 5}).error, CalcError::SameAB);
}

TEST(CogoKernels, IntersectionOfLinesAndDirections)
{
    const PlanePoint east = directionVector(90), south = directionVector(180);
    // a direction of 90 degrees at A: the slope form missed this by metres
    const KernelResult r = intersectLines({1000, 1000}, east, {2000, 3000}, south);
    ASSERT_TRUE(r.ok());
    expectPoint(r.p1, 1000, 3000);
    // two lines given by points, one of them along an axis
    const KernelResult lines = intersectLines({0, 0}, {10, 10}, {0, 4}, {5, 0});
    ASSERT_TRUE(lines.ok());
    expectPoint(lines.p1, 4, 4);

    struct Parallel {
        const char* what;
        PlanePoint d0, d1;
    } parallels[] = {
        {"45 against 225 degrees", directionVector(45), directionVector(225)},
        {"slope 1 and the direction 45", {10, 10}, directionVector(45)},
        {"both along the X axis", {5, 0}, {-2, 0}},
        {"both along the Y axis", {0, 5}, {0, 3}},
        {"a zero direction", {0, 0}, {1, 0}},
    };
    for (const Parallel& p : parallels)
        EXPECT_EQ(intersectLines({0, 0}, p.d0, {3, 7}, p.d1).error, CalcError::Parallel) << p.what;
    // a millimetre off parallel over a kilometre still meets
    EXPECT_TRUE(intersectLines({0, 0}, {1000, 0}, {0, 5}, {1000, 0.001}).ok());
}

TEST(CogoKernels, PointByDirectionAndDistance)
{
    expectPoint(polarPoint({10, 20}, 90, 100).p1, 10, 120);
    expectPoint(polarPoint({0, 0}, 400, 10).p1, 10 * std::cos(40 * 3.14159265358979 / 180),
                10 * std::sin(40 * 3.14159265358979 / 180));
    struct Packed {
        double packed, degrees;
    } packed[] = {{453000, 45.5}, {-453000, 314.5}, {-3600000, 0}, {4000000, 400}, {-7200000 - 453000, 314.5}};
    for (const Packed& p : packed) EXPECT_NEAR(packedAngleDegrees(p.packed), p.degrees, 1e-9) << p.packed;
}

TEST(CogoKernels, TwoCircles)
{
    // B due north of A: P1 on the right (east), P2 on the left
    KernelResult r = circleCircle({0, 0}, 5, {8, 0}, 5);
    ASSERT_TRUE(r.ok());
    expectPoint(r.p1, 4, 3);
    expectPoint(r.p2, 4, -3);
    r = circleCircle({0, 0}, -5, {8, 0}, 5);  // a negative Ra swaps them
    ASSERT_TRUE(r.ok());
    expectPoint(r.p1, 4, -3);
    expectPoint(r.p2, 4, 3);

    // touching, exactly and through rounding: one point given twice
    for (const auto& [ra, rb] : {std::pair{4.0, 4.0}, std::pair{0.1 + 0.2, 8 - (0.1 + 0.2)}}) {
        r = circleCircle({0, 0}, ra, {8, 0}, rb);
        ASSERT_TRUE(r.ok()) << ra;
        expectPoint(r.p1, ra, 0);
        expectPoint(r.p2, ra, 0);
    }
    struct Fails {
        PlanePoint b;
        double ra, rb;
        CalcError error;
    } fails[] = {
        {{8, 0}, 4, 3.999, CalcError::CirclesApart},  // a millimetre apart stays apart
        {{8, 0}, 1, 20, CalcError::CirclesApart},     // one inside the other
        {{0, 0}, 4, 4, CalcError::SameCentres},
        {{8, 0}, 0, 8, CalcError::ZeroRadius},
    };
    for (const Fails& f : fails) EXPECT_EQ(circleCircle({0, 0}, f.ra, f.b, f.rb).error, f.error) << f.ra << " " << f.rb;
}

TEST(CogoKernels, LineAndCircle)
{
    struct Case {
        PlanePoint a, b, c;
        double rc;
        PlanePoint p1, p2;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, 2, {7, 0}, {3, 0}},
        {{10, 0}, {0, 0}, {5, 0}, 2, {7, 0}, {3, 0}},  // either way round
        {{0, 0}, {0, 10}, {0, 5}, 3, {0, 8}, {0, 2}},  // east-west line: the larger Y first
        {{0, 10}, {0, 0}, {0, 5}, -3, {0, 8}, {0, 2}},
        {{0, 0}, {10, 0}, {5, 2}, 2, {5, 0}, {5, 0}},  // touching
        {{0, 0}, {1, 1}, {0, 0}, std::sqrt(2.0), {1, 1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const KernelResult r = lineCircle(c.a, c.b, c.c, c.rc);
        ASSERT_TRUE(r.ok());
        expectPoint(r.p1, c.p1.x, c.p1.y);
        expectPoint(r.p2, c.p2.x, c.p2.y);
    }
    EXPECT_EQ(lineCircle({0, 0}, {10, 0}, {5, 2.001}, 2).error, CalcError::LineMisses);
    EXPECT_EQ(lineCircle({3, 3}, {3, 3}, {0, 0}, 2).error, CalcError::SameAB);
}

TEST(CogoKernels, HugeOrBrokenInputsNeverGiveNaN)
{
    const double inf = std::numeric_limits<double>::infinity();
    const KernelResult results[] = {
        footOfPerpendicular({0, 0}, {1e300, 1e300}, {-1e300, 1e300}),
        intersectLines({0, 0}, {1e300, 1}, {1e300, 0}, {1, 1e300}),
        polarPoint({1e308, 0}, 0, 1e308),
        circleCircle({0, 0}, 1e300, {1e300, 0}, 1e300),
        lineCircle({0, 0}, {1e300, 1e300}, {0, 0}, 1e300),
        polarPoint({0, 0}, inf, 1),
    };
    for (const KernelResult& r : results) {
        if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r.p1.x) && std::isfinite(r.p1.y) && std::isfinite(r.p2.x) && std::isfinite(r.p2.y));
        } else {
            EXPECT_NE(calcErrorText(r.error), "");
        }
    }
    EXPECT_EQ(calcErrorText(CalcError::Overflow), "オーバーフローしました。");
}
