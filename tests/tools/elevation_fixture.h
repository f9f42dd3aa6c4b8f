// What the elevation tests share: zone 9 with a constant correction of 0.5 m around its origin
// (support/elevation_grid.h), the direction box, and a scratch folder.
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
#include "support/elevation_grid.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace elevation_test {

// Expected texts are written in UTF-8 and converted to CP932 bytes to compare with the tool's
// Shift_JIS output.
inline std::string cp932(std::string_view utf8) { return rt::utf8ToCp932(utf8); }

// Installs itself as the height tool view while alive and restores the one it replaced, so nested
// boxes must die in reverse order. Tests flip reverse to change direction.
class DirectionBox : public core::HeightToolView {
public:
    DirectionBox() { previous_ = core::setHeightToolView(this); }
    ~DirectionBox() override { core::setHeightToolView(previous_); }
    bool reverse = false;
    bool reverseChecked() const override { return reverse; }

private:
    core::HeightToolView* previous_;
};

using testing_support::fillElevationGrid;

class ElevationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A flat 0.5 m correction with no slope in either direction.
        fillElevationGrid(0.5, 0, 0);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep folders apart across parallel runs. Removing first
        // clears leftovers from a crashed run.
        dir = std::filesystem::temp_directory_path() /
              ("tolv_elev_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing in TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        // Resets the shared parameter count, index and header so the next test starts with none
        // loaded.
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

    // Declared before box, so box is destroyed first and restores the view while the platform
    // still exists.
    testing_support::ScriptedPlatform platform;
    DirectionBox box;
    std::filesystem::path dir;
};

}  // namespace elevation_test
