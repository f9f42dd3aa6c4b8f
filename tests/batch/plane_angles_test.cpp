// The angle fields of the plane-coordinate rows are made straight from the core's packed texts: in every
// notation they must be, byte for byte, what the point list's text conversions (core::latLonInFormat,
// core::bearingInFormat) make of the same texts, over a sweep of latitudes, longitudes and bearings that
// includes whole minutes, values just below a carry and bearings of both signs near zero.
#include "batch/listing.h"
#include "core/angles.h"
#include "core/point_list_row.h"
#include "core/projection.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The text right-aligned in `width`, then a blank (the Space listing's delimiter).
std::string field(const std::string& text, size_t width)
{
    return (text.size() < width ? std::string(width - text.size(), ' ') + text : text.substr(0, width)) + " ";
}

TEST(PlaneAngles, FieldsEqualTheTextConversionsOfThePackedTexts)
{
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> lat(20, 46), lon(122, 154), bearing(-3, 3), scale(0.9999, 1.0002);
    std::vector<std::array<double, 4>> cases = {
        {35.5, 139.75, 0, 1}, {35 + 59.999999 / 60, 139 + 59.9999999 / 3600, -1e-9, 0.99990000},
        {36.000000001, 140.0, 1e-9, 1.00007737}, {20.25, 153.99999999, -2.9999999, 0.9999}};
    for (int i = 0; i < 2000; ++i) cases.push_back({lat(random), lon(random), bearing(random), scale(random)});
    for (int16_t notation = 0; notation < 4; ++notation) {
        const batch::ConversionListing listing(core::SaveFormat::Space, 0, notation, 1, 1);
        for (const auto& [B, L, bearingDeg, m] : cases) {
            const double gamma = -bearingDeg / core::radToDeg;
            std::string row;
            listing.appendPlaneAngles(row, B, L, gamma, m, notation);
            const std::string expected = field(core::latLonInFormat(core::latLonText(B), notation), 16) +
                                         field(core::latLonInFormat(core::latLonText(L), notation), 16) +
                                         field(core::bearingInFormat(core::bearingText(-(gamma * core::radToDeg)), notation), 12) +
                                         field(core::scaleText(m), 10);
            ASSERT_EQ(row, expected) << notation << " " << B << " " << L << " " << bearingDeg;
        }
    }
}

}  // namespace
