// The plane inverse against atan2 and exact distances, and the rule that round directions never come out
// below their round value (the degrees are taken with a 15-digit π, a little smaller than π).
#include "tools/direction_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct InverseCase {
    double dx, dy;
    double distance;
    double degrees;  // exact direction angle
};

TEST(Gyakusan, QuadrantsAxesAndTheSamePoint)
{
    const double r2 = 100 * std::sqrt(2.0);
    const double a345 = std::atan2(4.0, 3.0) * 180 / M_PI;  // 53.13010235...
    const InverseCase cases[] = {
        {0, 0, 0, 0},
        {100, 0, 100, 0},       {0, 100, 100, 90},       {-100, 0, 100, 180},     {0, -100, 100, 270},
        {100, 100, r2, 45},     {-100, 100, r2, 135},    {-100, -100, r2, 225},   {100, -100, r2, 315},
        {3, 4, 5, a345},        {-3, 4, 5, 180 - a345},  {-3, -4, 5, 180 + a345}, {3, -4, 5, 360 - a345},
        {100, -0.001, std::hypot(100, 0.001), 360 - std::atan(1e-5) * 180 / M_PI},  // just west of north
    };
    for (const auto& c : cases) {
        for (const double x0 : {0.0, -12345.678, 98765.4321}) {
            const auto r = tools::gyakusan(x0, 2000, x0 + c.dx, 2000 + c.dy);
            EXPECT_NEAR(r.distance, c.distance, 1e-9 * (1 + c.distance)) << c.dx << "," << c.dy;
            EXPECT_NEAR(r.angle, c.degrees, 1e-9) << c.dx << "," << c.dy << " from " << x0;
        }
    }
}

TEST(Gyakusan, RoundDirectionsComeOutAtOrJustAboveTheirValue)
{
    const InverseCase cases[] = {
        {0, 0, 0, 0}, {100, 0, 100, 0}, {0, 100, 100, 90}, {-100, 0, 100, 180}, {0, -100, 100, 270},
        {100, 100, 0, 45}, {-100, -100, 0, 225}, {100, -100, 0, 315},
    };
    for (const auto& c : cases) {
        const double angle = tools::gyakusan(0, 0, c.dx, c.dy).angle;
        EXPECT_GE(angle, c.degrees) << c.dx << "," << c.dy;
        EXPECT_LT(angle - c.degrees, 1e-11) << c.dx << "," << c.dy;
        if (c.degrees == 0) EXPECT_EQ(angle, 0.0);
        else EXPECT_GT(angle, c.degrees) << "the 15-digit π shows";
    }
}

}  // namespace
