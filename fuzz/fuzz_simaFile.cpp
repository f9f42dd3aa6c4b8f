// Fuzz target: any bytes as a SIMA file. Every point read is written again as a point record and read
// back; its fields must come back the same (the name with "､" for a comma, X and Y cut to 16 bytes).
// The first byte chooses the prefix ("A01" or "A01,") and the field count (6 or 7). Built only with
// -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "batch/input_lines.h"
#include "batch/sima.h"
#include "core/text_fields.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string path = fuzz_support::scratchPath("points.sim");

void require(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string_view prefix = (data[0] & 1) ? "A01," : batch::simaPointPrefix;
    const int fieldCount = (data[0] & 2) ? 7 : batch::simaFieldCount;

    if (!fuzz_support::writeScratchFile(path, data + 1, size - 1)) return 0;

    batch::InputLines lines(path);
    std::string line;
    std::string record;
    while (lines.next(line)) {
        const auto p = batch::readSimaPoint(line, prefix, fieldCount);
        if (!p) continue;
        record.clear();
        batch::appendSimaPoint(record, *p);
        require(record.ends_with("\r\n"));
        const std::string_view again(record.data(), record.size() - 2);
        const auto q = batch::readSimaPoint(again, prefix, fieldCount);
        require(q.has_value());
        require(q->number == p->number);
        require(q->name == core::commaSafeName(p->name));
        require(q->x == p->x.substr(0, batch::simaXyWidth));
        require(q->y == p->y.substr(0, batch::simaXyWidth));
        if (fieldCount == 7) require(q->height == p->height);  // with 6 fields the height is the rest
    }
    return 0;
}
