// Fuzz target: the online map's records and the page address built from them. The first byte chooses
// the notation the point's latitude and longitude are shown in, the next two lines are those two texts
// (as the panel's boxes hold them), the rest is the map store "map3.dat" (CP932), read as start-up reads
// it and cut into records of ten lines, each taken into the address as the panel takes a chosen record
// (a record cut short reads its missing lines as empty). Every address built must be the record's parts
// and the two values joined as they stand, and its URL must hold nothing a browser would misread: no
// blank, control or non-ASCII byte. Built only with -DTOLV_FUZZ=ON.
#include "batch/online_map.h"
#include "mainwindow/data/map_record.h"
#include "runtime/textfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

// The record's lines into the panel's parts: "NE" latitude first, anything else longitude first; the
// minute and second marks both "×" for decimal degrees.
batch::MapAddressParts partsOf(const std::vector<std::string>& lines, size_t first)
{
    auto line = [&](size_t field) {
        return first + field < lines.size() ? lines[first + field] : std::string();
    };
    batch::MapAddressParts p;
    p.longitudeFirst = line(1) != "NE";
    p.urlHead = line(2);
    p.urlMiddle = line(3);
    p.urlTail = line(4);
    p.degreeMark = line(5);
    p.degreeNotation = line(6) == "×" && line(7) == "×";
    if (!p.degreeNotation) {
        p.minuteMark = line(6);
        p.secondMark = line(7);
    }
    p.decimals = line(8);
    return p;
}

void requireAddress(const batch::MapAddressParts& parts, const std::string& mapB, const std::string& mapL)
{
    const auto address = batch::buildMapAddress(parts, mapB, mapL);
    if (!address) return;
    const std::string& first = parts.longitudeFirst ? address->longitudeText : address->latitudeText;
    const std::string& second = parts.longitudeFirst ? address->latitudeText : address->longitudeText;
    require(address->address == "http://" + parts.urlHead + first + parts.urlMiddle + second + parts.urlTail);
    require(address->url.starts_with("http://"));
    for (const char c : address->url) {
        const auto u = static_cast<unsigned char>(c);
        require(u > 0x20 && u < 0x7F);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int notation = data[0] % 4;
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string latitude, longitude, line;
    in.readLine(latitude);
    in.readLine(longitude);
    const std::string mapB = batch::toMapDdmmss(latitude, notation);
    const std::string mapL = batch::toMapDdmmss(longitude, notation);

    std::vector<std::string> lines;
    for (const std::string& builtIn : mainwindow::builtInMapRecord()) lines.push_back(builtIn);
    while (in.readLine(line) && lines.size() < 1000) lines.push_back(line);
    for (size_t first = 0; first < lines.size(); first += mainwindow::mapRecordLines)
        requireAddress(partsOf(lines, first), mapB, mapL);
    return 0;
}
