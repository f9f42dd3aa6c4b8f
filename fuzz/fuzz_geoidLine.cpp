// Fuzz target: any bytes as one input line of the stand-in geoid program, on the 3 x 3 test model. The
// output is the line's bytes unchanged and exactly 15 more characters that read as a number. Built only
// with -DTOLV_FUZZ=ON.
#include "geoid/geoid_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
const geoid::GeoidModel& model()
{
    static const geoid::GeoidModel m = [] {
        geoid::GeoidModel g;
        std::string why;
        if (!g.read("35.000000 139.000000 0.016667 0.025000 3 3 1 test\r\n"
                    "10 11 13\r\n12 14 20\r\n15 999 16\r\n",
                    why))
            std::abort();
        return g;
    }();
    return m;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string out;
    geoid::appendGeoidLine(out, line, model());
    if (out.size() != line.size() + 15 || out.compare(0, line.size(), line) != 0) std::abort();
    const std::string column = out.substr(line.size());
    char* end = nullptr;
    std::strtod(column.c_str(), &end);
    if (end != column.c_str() + column.size()) std::abort();
    return 0;
}
