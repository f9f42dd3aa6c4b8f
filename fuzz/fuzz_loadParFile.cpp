// Fuzz target: any bytes as a parameter file, loaded into the grid, then looked up. Built only with
// -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "support/quiet_platform.h"
#include "core/grid.h"
#include "core/grid_view.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using testing_support::QuietPlatform;

// Takes what the loader and the lookup show, so that those paths run too.
class QuietView : public core::GridView {
public:
    void setProgressMax(int) override {}
    void setProgressValue(int) override {}
    void setFileSizeCaption(const std::string& s) override { sink += s.size(); }
    void clearPointList() override {}
    void hideBreakButton() override {}
    void setParFileCaption(const std::string& s) override { sink += s.size(); }
    void setParFileToolTip(const std::string&) override {}
    void selectWorkOption(int) override {}
    void setWorkOptionEnabled(int, bool) override {}
    void showBilinearDetail(const core::BilinearDetail& d) override { sink += d.dB.size() + d.southWest.meshText.size(); }
    size_t sink = 0;
};

QuietPlatform quiet;
QuietView view;
const std::string path = fuzz_support::scratchPath("grid.par");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::install(&quiet);
    core::setGridView(&view);
    core::elevationMode = (size > 0 && (data[0] & 1)) ? 1 : 0;

    if (!fuzz_support::writeScratchFile(path, data, size)) return 0;

    core::parPath = core::parPathPrev = path;
    core::loadParFile(path);

    // look up a few points, some on the cells of the first records
    core::batchMode = 0;
    for (int32_t i = 1; i <= core::parCount && i <= 4; ++i) {
        const int32_t mesh = core::parMesh[i];
        const double B = (mesh / 1000000 * 80 + mesh / 1000 % 10 * 10 + mesh / 10 % 10 + 0.5) / 120.0;
        const double L = 100 + (mesh / 10000 % 100 * 80 + mesh / 100 % 10 * 10 + mesh % 10 + 0.5) / 80.0;
        core::interpolateParGrid(B, L);
    }
    core::interpolateParGrid(35.68, 139.77);
    core::batchMode = 1;
    core::interpolateParGrid(36.0, 140.0);
    return 0;
}
