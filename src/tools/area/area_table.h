// The area of a parcel by the coordinate method, as the text table the area window shows, copies and
// prints: the lot line, rules, a header, one row per boundary point (name, X, Y, X(n+1) − X(n−1), the
// product with Y(n), and if chosen the distance and the direction angle to the next point), then the
// double area S and the area |S / 2|.
//
// S is Σ Y(n)·(X(n+1) − X(n−1)) over the closed boundary: positive for points running counterclockwise on a
// map with north up. It is summed the way the printed table reads, so that a surveyor adding the printed
// column gets the printed S digit for digit:
// - each coordinate is rounded to the chosen decimals by its mask and read back from that text;
// - the difference is printed, and the product is Y times the printed difference;
// - S starts with the first printed product; before each further printed product is added, S passes
//   through its 15-digit number text.
// While every product and partial sum keeps within 15 significant digits, S is the exact shoelace sum of
// the rounded coordinates (tests/tools/area_table_test.cpp checks this against integer arithmetic).
//
// Widths count Shift_JIS bytes, the columns of the window's fixed-pitch font; a value text longer than
// its field keeps its leftmost characters.
#pragma once

#include "tools/direction_angle.h"

#include <string>
#include <vector>

namespace tools::area {

// The columns of the table: by the window's check boxes 点間距離 (distance) and 方向角 (angle).
enum class AreaColumnSet { CoordsOnly, WithDistance, WithDistanceAndAngle };

// Width of the rows and rules: 81, 92 or 103 bytes.
int areaTableWidth(AreaColumnSet columns);
// The header line: 80, 89 or 101 bytes.
std::string areaTableHeader(AreaColumnSet columns);

// One boundary point of the table: the name as the name column shows it (cut or padded to 16 bytes
// here) and the coordinates before rounding.
struct AreaPoint {
    std::string name;
    double x = 0;
    double y = 0;
};

// The direction angle as the table writes it: "d-mm-ss" right-aligned in 9 characters. Seconds are
// rounded as the whole part of s + 0.5 ("00" when s ≤ 0); 60 seconds carry into the minutes, 60 minutes
// into the degrees, and 360 degrees fold to 0, so the text runs from "  0-00-00" to "359-59-59".
std::string inverseAngleText(double degrees);

// The table's lines. coordCode: the coordinate decimals code 0, 1, 2 (2, 3, 4 places; the products get
// 2d + 1); distanceCode: the distance decimals 0, 1, 2 (2, 3, 4 places). At least two points. Raises
// error 6 when a value is beyond the range of a double.
std::vector<std::string> buildAreaTableLines(const std::string& lot, const std::vector<AreaPoint>& points,
                                             int coordCode, AreaColumnSet columns, int distanceCode);

}  // namespace tools::area
