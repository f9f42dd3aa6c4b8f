// Fuzz target: any bytes as the lines of a SIMA file with a lot number. The first line is the lot, the
// others the file's lines (LF or CR LF). A parcel found goes through the area table in every column set
// and decimals code. Built only with -DTOLV_FUZZ=ON (clang, libFuzzer).
#include "runtime/errors.h"
#include "tools/area/area_table.h"
#include "tools/area/parcel_lookup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    const std::string lot = lines.front();
    lines.erase(lines.begin());

    using namespace tools::area;
    const ParcelLookup parcel = lookupParcel(lines, lot);
    if (parcel.points.empty() == parcel.error.empty()) std::abort();  // a parcel or a message, never both
    if (parcel.points.empty()) return 0;
    if (parcel.points.size() < 2) std::abort();
    const std::vector<AreaPoint> points = areaPointsOf(parcel.points);
    for (const auto columns :
         {AreaColumnSet::CoordsOnly, AreaColumnSet::WithDistance, AreaColumnSet::WithDistanceAndAngle}) {
        for (int code = 0; code <= 2; ++code) {
            try {
                const auto table = buildAreaTableLines(lot, points, code, columns, 2 - code);
                if (table.size() != points.size() + 7) std::abort();
            } catch (const rt::RuntimeError& e) {
                if (e.number() != rt::errOverflow) std::abort();
            }
        }
    }
    return 0;
}
