// The rows of the chain tool's result list (ChainListRow) and the two steps of each direction that make
// them: the datum change between the Tokyo datum and JGD2000 and the crustal-deformation correction,
// forward (keisan1 then keisan2) or back (keisan3 then keisan4).
//
// A row is the name (16 CP932 bytes, shown in UTF-8) and eight fields, all joined by single commas:
//   name, X1, Y1, X2, Y2, note1, X3, Y3, note2
// Coordinates are right-aligned in 16 characters ("-9999." after ten blanks where nothing was computed),
// notes are "[3par]", six blanks or empty. After the name every character is single-byte, so the fields
// are found from the row's first comma p: X1 at p + 1, Y1 p + 18, X2 p + 35, Y2 p + 52, note1 p + 69.
// Step 1 writes the name to note1; step 2 appends ",X3,Y3,note2".
//
// Step 1 projects the point, moves it and projects it back. A projection that refuses the point (a
// latitude past 90 degrees, an overflow) never lets the previous point's values into the row: X2 and Y2
// become "-9999." with an empty note1. Step 2 starts from the rounded X2 and Y2 that step 1 listed; a row
// that failed in step 1 gets "-9999." in X3 and Y3 and an empty note2 with nothing computed, in both
// directions, and so does a point that fails in step 2 itself.
//
// The grid in use is the caller's: the datum-change file for keisan1 and keisan4, the crustal file for
// keisan2 and keisan3. The zone origin (core::zoneOriginLat, zoneOriginLon) is set before the first point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools::chain {

enum class ChainDirection { Forward, Inverse };

// The window's Option1: "8", "4", "4→3".
enum class OutDecimals : int { Eight = 0, Four = 1, FourThenThree = 2 };

inline constexpr size_t chainFieldWidth = 16;
inline constexpr size_t chainNoteWidth = 6;

// A computed value in the output decimals: "0.00000000", "0.0000", or "0.0000" then the number of that
// text with "0.000" (100.00049 gives 100.0005 then 100.001). Half away from zero throughout.
std::string outValueText(double value, OutDecimals decimals);
// A read value rounded to the input decimals (core::DecimalsCode 0..3: "0.00" ... "0.00000000").
std::string inValueText(double value, int16_t inDecimals);

// Field k (2 to 9) of a row, found from its first comma; empty when the row does not reach it. Notes
// (fields 6 and 9) run to the next comma or the row's end.
std::string_view chainRowField(std::string_view row, int k);
// Whether a coordinate field holds the failure marker.
bool isFailedField(std::string_view field);

// keisan1 / keisan3: the row of one point, fields 1 to 6. `name` is the 16-byte name in UTF-8, x and y
// the record's numbers (rounded here to the input decimals).
std::string chainStep1Row(ChainDirection dir, std::string_view name, double x, double y, int16_t inDecimals,
                          OutDecimals decimals);
// keisan2 / keisan4: the row with X3, Y3 and note2 appended.
std::string chainStep2Row(ChainDirection dir, std::string_view row, OutDecimals decimals);

}  // namespace tools::chain
