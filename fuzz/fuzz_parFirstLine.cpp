// Fuzz target: any bytes as a parameter file chosen for a tool, through the checks of its first line:
// the kind without loading it (for each kind a tool may require), the checked load, the elevation
// tool's tests and the header length. The answers must agree with each other: a file passes the check
// of a kind exactly when its first line is of that kind, a checked load that succeeds leaves a grid of
// that kind with a version text taken from line 1, and one that fails leaves no grid usable. Built only
// with -DTOLV_FUZZ=ON.
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "support/quiet_platform.h"
#include "tools/height/elevation_par.h"
#include "tools/par_files.h"
#include "runtime/textfile.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

testing_support::QuietPlatform quiet;
const std::string path = fuzz_support::scratchPath("chosen.par");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::install(&quiet);
    if (size < 1) return 0;
    // the first byte: the kind required (none, datum change, crustal deformation) and the elevation mode
    const int required = data[0] % 3;
    core::elevationMode = (data[0] >> 2) & 1;
    if (!fuzz_support::writeScratchFile(path, data + 1, size - 1)) return 0;

    std::string line1;
    {
        rt::TextFileReader in;
        in.openBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        in.readLine(line1);
    }
    const std::optional<core::ParKind> kind = core::parKindOf(line1);
    const int headerLines = core::parHeaderLineCount(line1);
    require(headerLines == (line1.starts_with("for PatchJGD") ? 16 : 2));
    require(!tools::height::isElevationParLine(line1) || tools::height::isElevationGridLine(line1));
    require(tools::height::isElevationGridLine(line1) == (kind == core::ParKind::HeightShift));

    for (const core::ParKind k : {core::ParKind::DatumShift, core::ParKind::CrustalShift}) {
        const tools::ParLoadFailure failure = tools::checkParKind(path, k);
        require((failure == tools::ParLoadFailure::None) == (kind == k));
    }

    const std::optional<core::ParKind> requiredKind =
        required == 0 ? std::nullopt
                      : std::optional<core::ParKind>(required == 1 ? core::ParKind::DatumShift
                                                                   : core::ParKind::CrustalShift);
    core::parPath = core::parPathPrev = path;
    std::string version = "stale";
    const tools::ParLoadFailure failure = tools::loadParFileChecked(path, requiredKind, version);
    if (failure == tools::ParLoadFailure::None) {
        require(core::parHeader[1] == line1);
        if (requiredKind) require(kind == requiredKind);
        require(version.empty() || (version.starts_with("Ver.") && line1.find(version) != std::string::npos));
    } else {
        require(version.empty() && core::parHeader[1].empty());
        // only a refused elevation file or the wrong kind fails a file that can be read
        require((kind == core::ParKind::HeightShift && core::elevationMode == 0) ||
                (requiredKind && kind != requiredKind));
    }
    return 0;
}
