// The rows of the Hokkaido tool's result list (HokkaidoListRow) and the conversions that make them: the
// typed point (keisan1, keisan4), a file run's point (keisan2, keisan5) and the crustal pass over the
// listed rows (keisan3).
//
// A row is the name padded to 16 CP932 bytes, then fixed-width fields, all joined by "," with no blank
// around a comma. The name may hold double-byte characters, so fields are found from the row's first
// comma p: input X at p + 1, input Y p + 18, first output X p + 35, first output Y p + 52, JGD2000 X
// p + 69, JGD2000 Y p + 86, note p + 103, corrected X p + 110, corrected Y p + 127, correction note
// p + 144 (16 characters each, notes 6). After the first comma a row has 67 characters (TokyoDatum,
// OldHokkaido), 108 (Jgd2000) or 149 (CrustalCorrected).
//
// Typed points write their input fields and the zone side left-aligned, file runs right-aligned. Every
// projection result is tested: a typed point that cannot be converted gives no row at all; a file-run
// point gets "-9999." right-aligned in each output field it lacks and the run goes on.
//
// The zone origin (core::zoneOriginLat, zoneOriginLon) and the old system's origin
// (hokkaidoOriginLat, hokkaidoOriginLon) are set by the caller before the first point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools::hokkaido {

enum class HokkaidoTarget : int { TokyoDatum = 0, Jgd2000 = 1, CrustalCorrected = 2, OldHokkaido = 3 };

// The fields of a row after its first comma (numbered as in the list: 2 input X ... 11 correction note).
inline constexpr int rowFieldWidth = 16;
inline constexpr int rowNoteWidth = 6;
// The characters after the first comma of a complete row of the target: 67, 108 or 149.
size_t rowTailLength(HokkaidoTarget target);
// Field k (2 to 11) of a row, found from its first comma; empty when the row does not reach it.
std::string_view rowField(std::string_view row, int k);
// Field 1, the name, with its half-width padding blanks removed at both ends.
std::string rowName(std::string_view row);

// What a conversion reads besides the point: the false origin's texts (wholly numbers, checked by the
// window) and the unit. The old system's origin and kenUnit are set from them by the caller.
struct FalseOrigin {
    std::string xo, yo;
};

// keisan1 (TokyoDatum, Jgd2000) and keisan4 (OldHokkaido): the typed point to its row. No row (nullopt)
// when a projection refuses the point. `name` is the name box (a pasted "," becomes "､"), `x` and `y`
// the boxes as rewritten by the window ("0.00000000"). For Jgd2000 the datum-change file is in the grid;
// its out-of-Japan warnings show and the point goes on by the 3-parameter shift where the grid has no
// value.
std::optional<std::string> convertTypedPoint(HokkaidoTarget target, std::string_view name, std::string_view x,
                                             std::string_view y, const FalseOrigin& origin);

// keisan2 (TokyoDatum, Jgd2000, CrustalCorrected) and keisan5 (OldHokkaido): one point of a file run.
// `name` is the composed name in UTF-8 (padded here), x and y the record's numbers. batchMode is 1.
std::string convertFilePoint(HokkaidoTarget target, std::string_view name, double x, double y,
                             const FalseOrigin& origin);

// keisan3: the corrected JGD2000 fields (9 to 11) appended to a CrustalCorrected row of keisan2, by the
// crustal-deformation file in the grid; "-9999." where the grid has no value or the row has no JGD2000
// point.
std::string appendCrustalFields(std::string_view row);

}  // namespace tools::hokkaido
