// The 19 zones of the Japanese plane rectangular coordinate system as the main window lists and draws
// them: the zone list's item text (zone number, origin latitude ddmmss., origin longitude dddmmss.), the
// place of the "+" marker on the zone map and of the zone's clickable number, and the area the zone
// covers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mainwindow {

inline constexpr int zoneCount = 19;

struct ZoneEntry {
    const char* item;  // " 1  330000.  1293000.": 21 characters
    int markerLeft;    // twips from the picture's left
    int markerTop;     // twips from the picture's top
    int labelLeft;     // twips in the zone panel
    int labelTop;
    const char* area;  // the prefectures, towns and islands of the zone
};

const std::array<ZoneEntry, zoneCount>& zoneTable();
// The entry of zone 1..19; null for any other number.
const ZoneEntry* zoneEntry(int zone);

// The origin read back from an item text: characters 5 to 11 (latitude) and 14 to 21 (longitude), as
// packed ddmmss numbers.
double zoneItemLatitude(std::string_view item);
double zoneItemLongitude(std::string_view item);

}  // namespace mainwindow
