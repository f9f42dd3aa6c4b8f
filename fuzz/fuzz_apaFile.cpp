// Fuzz target: any bytes as an APA file. Every point read is written again, as a point line with its
// check character and as a bare line, and read back; its fields must come back the same (the name with
// "､" for a comma), and the check character must be that of the body before it. Built only with
// -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "batch/apa.h"
#include "batch/input_lines.h"
#include "core/text_fields.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string path = fuzz_support::scratchPath("points.apa");

void require(bool ok)
{
    if (!ok) std::abort();
}

void requireSame(const batch::ApaPoint& p, std::string_view line)
{
    const auto q = batch::readApaPoint(line);
    require(q.has_value());
    require(q->name == core::commaSafeName(p.name));
    require(q->x == p.x);
    require(q->y == p.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzz_support::writeScratchFile(path, data, size)) return 0;

    batch::InputLines lines(path);
    std::string line;
    std::string written;
    while (lines.next(line)) {
        const auto p = batch::readApaPoint(line);
        if (!p) continue;

        written.clear();
        batch::appendApaPoint(written, *p);
        require(written.ends_with(",\r\n") && written.size() >= 5);
        const std::string_view point(written.data(), written.size() - 2);
        const std::string_view body = point.substr(0, point.size() - 2);
        const char check = point[point.size() - 2];
        require(check >= ' ' && check <= '_' && check == batch::apaCheckChar(body));
        requireSame(*p, point);

        written.clear();
        batch::appendApaBarePoint(written, *p);
        require(written.ends_with("\r\n"));
        requireSame(*p, std::string_view(written.data(), written.size() - 2));
    }
    return 0;
}
