// Fuzz target: any bytes as a tool's SIMA or APA point file. The first byte chooses the kind and the
// naming (serial numbers, a prefix and a suffix with commas); the rest is the file. Every point must
// come with a 16-byte name without a comma and finite coordinates, APA points with their ordinal as
// number; the count must match and stay within the limit; an APA file carries nothing, a SIMA file's
// carried text begins with a line end. The same bytes, taken as a row of the chain tool's list, go
// through its field split and its SIMA point record: every field lies inside the row. Built only with -DTOLV_FUZZ=ON (clang, libFuzzer); run with
// -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "core/shared_state.h"
#include "support/quiet_platform.h"
#include "tools/chain/chain_report.h"
#include "tools/chain/chain_rows.h"
#include "tools/tool_point_file.h"

#include "scratch_folder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string stem = fuzz_support::scratchPath("points");

testing_support::QuietPlatform quiet;

void require(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::install(&quiet);
    const uint8_t mode = size > 0 ? data[0] : 0;
    const bool apa = mode & 1;
    const std::string path = stem + (apa ? ".APA" : ".sim");
    const size_t head = std::min<size_t>(size, 1);
    if (!fuzz_support::writeScratchFile(path, data + head, size - head)) return 0;

    core::BatchOptions naming;
    naming.serialNumbering = mode & 2;
    naming.startNumber = (mode & 4) ? 99999.5 : 1;
    if (mode & 8) naming.namePrefix = "前,";
    if (mode & 16) naming.nameSuffix = ",-a";

    int64_t points = 0;
    tools::readToolPointFile(path, naming, [&](const tools::ToolPoint& p) {
        ++points;
        require(p.name.size() == 16);
        require(p.name.find(',') == std::string_view::npos);
        require(std::isfinite(p.x) && std::isfinite(p.y));
        if (apa) require(p.number == std::to_string(points));
    });
    require(core::scratchCounter == points);
    require(points <= tools::maxToolPoints);
    if (apa) require(core::scratchText.empty());
    else require(core::scratchText.empty() || core::scratchText.starts_with("\r\n"));

    const std::string_view row(reinterpret_cast<const char*>(data), size);
    for (int k = 1; k <= 10; ++k) {
        const std::string_view field = tools::chain::chainRowField(row, k);
        require(field.empty() || (field.data() >= row.data() && field.data() + field.size() <= row.data() + row.size()));
    }
    const auto dir = apa ? tools::chain::ChainDirection::Inverse : tools::chain::ChainDirection::Forward;
    require(tools::chain::chainSimaPoint(dir, row, "1").starts_with("A01,1,"));
    return 0;
}
