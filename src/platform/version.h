// The program's version, kept in this one place.
#pragma once

namespace platform {
constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 7;
constexpr int kVersionRevision = 0;
constexpr const char* kExeName = "tolvtool";
}  // namespace platform
