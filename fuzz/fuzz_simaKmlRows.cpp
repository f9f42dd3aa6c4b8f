// Fuzz target: the SIMA to KML converter's reading of a SIMA file into the point table. The first byte
// chooses the zone of the conversion, the next four lines are the import rectangle's boxes (upper right
// X and Y, lower left X and Y, as typed) and the rest is the SIMA file (CP932). Every row taken must be a
// table row of nine fields whose X and Y are the record's values with three decimals inside the
// rectangle and whose latitude and longitude read as numbers; rows are read as the table reads them.
// Built only with -DTOLV_FUZZ=ON.
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"
#include "tools/simakml/kml_point_row.h"
#include "tools/simakml/kml_projection.h"
#include "tools/simakml/sima_points.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    tools::simakml::KmlProjection projection;
    projection.keiset(data[0] % (tools::simakml::kmlZoneCount + 2));  // one past each end keeps the origin
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string boxes[4];
    for (std::string& box : boxes) in.readLine(box);
    tools::simakml::ReadRectangle rectangle;
    try {
        rectangle = tools::simakml::ReadRectangle::fromBoxes(boxes[0], boxes[1], boxes[2], boxes[3]);
    } catch (const std::exception&) {
        return 0;  // a box the window refuses before it reads the file
    }
    const tools::simakml::SimaRowBuilder builder(projection, rectangle, {"種別\t1", "備考", "", "icon"});

    std::string line;
    while (in.readLine(line)) {
        std::optional<std::string> row;
        try {
            row = builder.row(line);
        } catch (const rt::RuntimeError&) {
            return 0;  // a point too far out to project (overflow): the window reports it and stops reading
        }
        if (!row) continue;
        const tools::simakml::KmlPointFields fields = tools::simakml::splitKmlPointRow(*row);
        require(tools::simakml::joinKmlPointRow(fields) == *row);
        require(fields[tools::simakml::fType] == "種別 1");
        const auto x = rt::tryStrictNumber(fields[tools::simakml::fX]);
        const auto y = rt::tryStrictNumber(fields[tools::simakml::fY]);
        require(x && y);
        // the three-decimal text again (a value that rounds to zero keeps its sign: "-0.000")
        for (const auto& [text, value] : {std::pair{fields[tools::simakml::fX], *x}, std::pair{fields[tools::simakml::fY], *y}})
            require(text == tools::simakml::metreText(value) || (value == 0 && text == "-" + tools::simakml::metreText(0)));
        require(rt::tryStrictNumber(fields[tools::simakml::fLatitude]).has_value());
        require(rt::tryStrictNumber(fields[tools::simakml::fLongitude]).has_value());
    }
    return 0;
}
