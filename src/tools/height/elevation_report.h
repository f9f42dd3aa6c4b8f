// The elevation tool's results: the list row of one corrected point (ElevationListRow), the text report
// that the list save and the file run write (ElevationReport: 12 header lines, then one row a line), and
// the SIMA file the list save writes.
//
// A row keeps its fields apart beside the text the list shows, so that the SIMA save writes each record
// from the fields and a name holding "," can never shift the fields behind it.
//
// One point is corrected by correctElevationPoint: X and Y (already at eight decimals) to latitude and
// longitude on GRS-80 in the current zone (core::calcXy2blPlain on side 2 of the current point), then
// core::correctHeight, which adds the grid's dH or subtracts it while the direction box is ticked. A
// point the projection refuses gets the blank corrected height, as a point outside the grid does.
//
// All texts here are CP932 bytes, as the files carry them; the window shows them in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tools::height {

// The most rows the elevation list takes.
inline constexpr size_t elevationMaxListRows = 32000;
// The width of a name in a row, in CP932 bytes.
inline constexpr size_t elevationNameWidth = 16;

struct ElevationListRow {
    std::string name;       // exactly 16 bytes (cut or filled with blanks)
    std::string x;          // "0.00000000", right-aligned in 16
    std::string y;          // the same
    std::string heightIn;   // "0.000" right-aligned in 8; the record's own height field for `converted` false
    std::string heightOut;  // "0.000" right-aligned in 8, or 8 blanks when the grid had no value
    // False for a SIMA point the file run did not correct (no numeric height, or a value wider than its
    // field): its list text ends after the fourth field with a comma.
    bool converted = true;

    // The text of the list: "name,X,Y,heightIn,heightOut" (68 bytes), or "name,X,Y,height," when not
    // converted.
    std::string listText() const;
    // The line of the report: the list text, with 8 blanks as the fifth field when not converted.
    void appendReportLine(std::string& out) const;
};

// The texts of a corrected point. The name is CP932 bytes; x and y are read to eight decimals and
// heightIn is used as given (the window brings a typed height to three decimals first). False when a
// value's text is wider than its field (X, Y 16, a height 8): the field keeps its leftmost characters,
// another number, so the typed point refuses such a row and the file run leaves such a record
// uncorrected.
bool correctElevationPoint(std::string_view cp932Name, double x, double y, double heightIn, ElevationListRow& row);

// The row of a SIMA point the file run leaves uncorrected: X and Y as above, the record's height field as
// read (right-aligned in 8), no fifth field. A field whose text would not fit (X or Y wider than 16, a
// height field longer than 8 bytes) is left blank: cut, it would show another number.
void uncorrectedElevationRow(std::string_view cp932Name, double x, double y, std::string_view heightField,
                             ElevationListRow& row);

// Whether a value's text fits its field of a row: X or Y ("0.00000000") in 16 characters, a height
// ("0.000") in 8.
bool elevationValueFits(double value, bool height);

// Rounds a value to `decimals` places as its "0.000..." text does.
double toDecimals(double value, int decimals);

// What the report header states.
struct ElevationReportInfo {
    int major = 0, minor = 0, revision = 0;  // the program's version
    int zone = 0;
    std::string parFileLabel;  // the text of the window's file-name label (UTF-8)
    std::string parVersion;    // UTF-8
    bool reverse = false;      // the direction box at the moment the header is written
};

// The 12 header lines of the report, UTF-8 without line ends.
std::vector<std::string> elevationReportHeader(const ElevationReportInfo& info);
// The list header above the list: the last two titles follow the direction.
const char* elevationListHeader(bool reverse);

// The report of a list: its header lines and one list text a line, CP932 with CR LF.
std::string elevationReportText(const std::vector<std::string>& header, const std::vector<ElevationListRow>& rows);
// The SIMA file of a list: "G00,03,平面直角座標系：9系", the tool's data title, "A00,", one "A01" record a
// row numbered from 1 (name without trailing blanks and "," written as "､", X and Y without blanks, the
// corrected height without blanks, empty when there is none; the input height is not written), "A99,".
std::string elevationSimaText(int zone, const std::vector<ElevationListRow>& rows);

// The two header records of the tool's SIMA files, CP932 with CR LF.
std::string elevationSimaZoneRecord(int zone);   // "G00,03,平面直角座標系：9系"
std::string elevationSimaTitleRecord();          // "Z00,/Tolv TOOL 4 標高補正DATA/,"

}  // namespace tools::height
