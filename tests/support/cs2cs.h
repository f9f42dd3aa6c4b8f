// PROJ's cs2cs as a test oracle: a batch of points through one cs2cs command, each point two numbers in
// and the first two numbers of its output line back: no value when cs2cs is not installed (a test
// skips), fewer points than were given when it failed.
//
//   const auto out = testing_support::cs2cs("+proj=longlat +ellps=bessel +to +proj=tmerc ...", {{lon, lat}});
//   if (!out) GTEST_SKIP() << "cs2cs is not installed";
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using Cs2csPoint = std::array<double, 2>;

// `cs2cs -f <format> <definitions>` over the points, in the axis order of the definitions (longitude first
// for +proj=longlat, east first for a projection). The format rounds the output as the comparison needs
// it, e.g. "%.6f" where plane coordinates are rounded to millimetres afterwards.
std::optional<std::vector<Cs2csPoint>> cs2cs(const std::string& definitions, const std::vector<Cs2csPoint>& points,
                                             const std::string& format = "%.12f");

}  // namespace testing_support
