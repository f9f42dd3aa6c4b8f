// Finding a parcel of a SIMA file by its lot number (地番) and the coordinates of its boundary points.
//
// The lines are those of the file as read. The parcel is the first parcel start (a line beginning "D0")
// whose field 3, trimmed of ASCII blanks, equals the lot as typed (not trimmed). Its boundary points are
// the B01 lines that follow, up to the parcel end "D99"; other records inside the block are passed over.
// Each boundary point takes its X and Y (fields 4 and 5, exactly as written) from the first point
// record A01 whose trimmed field 3 is the point's name; a point listed twice gets two rows.
//
// Everything that would leave the table without complete points is an error with a message that names
// the lot, the point or the line: no parcel with that lot, no D99 before the next parcel start or the end
// of the lines, fewer than two boundary points, a point without A01 line, a coordinate that is not a
// number (rt::isNumeric, the test by which the plane engines drop a point, so that the tables before and
// after conversion hold the same points), and a record that lacks the commas closing the fields read.
//
// The point records are indexed once by name, so a lookup costs one pass over the lines whatever the
// number of boundary points.
#pragma once

#include "tools/area/area_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace tools::area {

// One boundary point: the trimmed name and X and Y as the SIMA file writes them, blanks included.
struct BoundaryPoint {
    std::string name;
    std::string x;
    std::string y;
};

// "G," name "," X "," Y ",": the point as a bare APA line (the work file of the conversion).
std::string boundaryPointRow(const BoundaryPoint& point);

struct ParcelLookup {
    std::vector<BoundaryPoint> points;  // in boundary order; empty on an error
    std::string error;                  // the message text; empty when the parcel was found whole
};

ParcelLookup lookupParcel(const std::vector<std::string>& lines, std::string_view lot);

// The points of the table before conversion: the names, and X and Y read as the numbers they are.
std::vector<AreaPoint> areaPointsOf(const std::vector<BoundaryPoint>& points);

// The messages of the lookup (OK, exclamation, "面積計算").
std::string parcelNotFoundMessage(std::string_view lot);
std::string parcelEndMissingMessage(std::string_view lot);
std::string tooFewPointsMessage(std::string_view lot);
std::string pointMissingMessage(std::string_view name);
std::string pointNotNumericMessage(std::string_view name);
std::string malformedLineMessage(size_t lineNumber);

}  // namespace tools::area
