// What the elevation tests share: zone 9, an elevation grid built in memory around the zone's origin,
// the direction box, and a scratch folder.
//
// The grid's height correction is linear in the node indices (30" of latitude, 45" of longitude), so
// bilinear interpolation reproduces it exactly anywhere inside:
//   dH = base + (I - 4320) * perRow + (J - 3184) * perColumn,  I = 120 B,  J = 80 (L - 100).
// All values are exact in single precision.
#pragma once

#include "core/ellipsoid.h"
#include "core/grid.h"
#include "core/height.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace elevation_test {

inline std::string cp932(std::string_view utf8) { return rt::utf8ToCp932(utf8); }

class DirectionBox : public core::HeightToolView {
public:
    DirectionBox() { previous_ = core::setHeightToolView(this); }
    ~DirectionBox() override { core::setHeightToolView(previous_); }
    bool reverse = false;
    bool reverseChecked() const override { return reverse; }

private:
    core::HeightToolView* previous_;
};

// Node rows 4300..4340 (35.833 to 36.167 degrees), columns 3160..3210 (139.5 to 140.125 degrees).
inline constexpr int firstRow = 4300, lastRow = 4340, firstColumn = 3160, lastColumn = 3210;

inline int32_t nodeMesh(int I, int J)
{
    return (I / 80) * 1000000 + (J / 80) * 10000 + ((I % 80) / 10) * 1000 + ((J % 80) / 10) * 100 + (I % 10) * 10 +
           J % 10;
}

// Fills the grid; `hole` (a node I*10000+J) is left out.
inline void fillElevationGrid(double base, double perRow, double perColumn, int hole = -1)
{
    core::parCount = 0;
    for (int I = firstRow; I <= lastRow; ++I)
        for (int J = firstColumn; J <= lastColumn; ++J) {
            if (I * 10000 + J == hole) continue;
            ++core::parCount;
            core::parMesh[core::parCount] = nodeMesh(I, J);
            core::parDB[core::parCount] = static_cast<float>(base + (I - 4320) * perRow + (J - 3184) * perColumn);
            core::parDL[core::parCount] = 0;
        }
    core::rebuildParIndex();
    core::parHeader[1] = "for PatchJGD(H) Ver.1.0.0";
    core::parVersion = "Ver.1.0.0";
}

class ElevationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::zoneNo = 9;
        core::zoneOriginLat = 360000;
        core::zoneOriginLon = 1395000;
        core::zoneScaleFactor = 0.9999;
        fillElevationGrid(0.5, 0, 0);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tolv_elev_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        core::parCount = 0;
        core::rebuildParIndex();
        core::parHeader[1].clear();
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const
    {
        rt::TextFileWriter w(path(name), rt::TextFileWriter::Mode::Output);
        w.writeRaw(bytes);
        w.close();
    }
    std::string read(const std::string& name) const { return rt::readFileBytes(path(name)); }

    testing_support::ScriptedPlatform platform;
    DirectionBox box;
    std::filesystem::path dir;
};

}  // namespace elevation_test
