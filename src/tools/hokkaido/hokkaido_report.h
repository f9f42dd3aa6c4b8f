// What the Hokkaido tool writes of its list: the report header (HokkaidoReportHeader) of the comma
// listing and of the printed pages, and the SIMA file.
//
// Header by target: TokyoDatum 9 lines (banner, version, old system, zone, direction, banner, title,
// column titles, rule; 98 wide), Jgd2000 14 (adds the parameter file, the notes on "-9999." and [3par]
// and the two approval lines; 126 wide), CrustalCorrected 15 (both parameter files; 166 wide),
// OldHokkaido 8 (no opening banner, the zone before the old system; 98 wide). Values in 間 are marked
// " (間)" on the old-system line and "(間)" in the title, on paper as in the file.
//
// SIMA: "Z00,/Tolv TOOL 4 DATA/,", the coordinate system ("G00,03,平面直角座標系：9系", or for old
// coordinates the old system's caption, "G00,03,道庁座標 中部原点"), the data title (none for
// OldHokkaido), "A00,", one "A01," record a row (its number from the file run, else its ordinal in the
// list; X and Y of the target's output, empty when the row lacks them or holds "-9999."), "A99,", then
// the records a file run carried over, each after its own line end, and one line end.
#pragma once

#include "tools/hokkaido/hokkaido_rows.h"
#include "tools/tool_point_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {
class ReplacingFileWriter;
}

namespace tools::hokkaido {

struct HokkaidoReportInfo {
    HokkaidoTarget target = HokkaidoTarget::TokyoDatum;
    int16_t unit = 0;                // kenUnit
    std::string oldSystemCaption;    // "道庁座標 中部原点"
    std::string xo, yo;              // the false-origin boxes as typed
    int zone = 9;
    std::string par1Label, par1Version;  // datum-change file name as the window shows it, its version
    std::string par2Label, par2Version;  // crustal-deformation file
};

enum class HeaderUse { Save, Print };

// The header lines (UTF-8) of the target, for the comma listing or for every printed page (the print's
// own title line).
std::vector<std::string> hokkaidoReportHeader(const HokkaidoReportInfo& info, HeaderUse use);

// Rows per printed page: 80, 50 for CrustalCorrected.
int hokkaidoRowsPerPage(HokkaidoTarget target);

// The comma listing: the header, then the rows as they stand.
void writeHokkaidoListing(rt::ReplacingFileWriter& out, const HokkaidoReportInfo& info,
                          const std::vector<std::string>& rows);

// The SIMA file. numbers[i] is the file run's number of row i (rows beyond it, or with an empty number,
// are numbered by their ordinal from 1); carried is the run's carried-over text (a line end before each
// record, as the run collects them); held are the point records the run passed over, written back in
// their places among the rows.
void writeHokkaidoSima(rt::ReplacingFileWriter& out, const HokkaidoReportInfo& info,
                       const std::vector<std::string>& rows, const std::vector<std::string>& numbers,
                       const std::string& carried, const HeldPointRecords& held = {});

}  // namespace tools::hokkaido
