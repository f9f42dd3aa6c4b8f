// The stand-in geoid program's model and its interpolation.
//
// The model is an ASCII grid: one header line whose first six numbers are the south latitude and west
// longitude of the grid (degrees), the latitude and longitude steps (degrees), the number of rows and of
// columns (further tokens are ignored); then rows x columns values separated by blanks and line ends,
// rows from the south, each from west to east, in metres; 999 or more means no value. This is the layout
// in which public readers take the national survey authority's ASCII model (1801 rows x 1201 columns
// from 20°N 120°E at 1' x 1.5'), whose header writes 1/60° as 0.016667: a step within 0.01" of a whole
// number of arc-seconds is taken as that number, so that the nodes fall on whole seconds.
//
// Geoid heights are bilinear in the cell that holds the point (a point on the last row or column lies
// in the cell below or left of it); a point outside the grid, or in a cell with a corner without value,
// has none. Positions are worked in arc-seconds from the grid's corner, exact at the nodes.
//
// Reading refuses, before it allocates anything, a header whose counts would need more values than the
// rest of the file can hold (every value takes at least two bytes with its separator).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geoid {

inline constexpr double noValue = 999;  // model values of this or more stand for "no value"

class GeoidModel {
public:
    // Reads the model from its bytes; false with a one-line reason when they are not a model.
    bool read(std::string_view bytes, std::string& why);

    // The geoid height at a point given in arc-seconds; none outside the grid or where a corner of the
    // cell that weighs in has no value (a point on a node or an edge needs only the corners it lies on).
    std::optional<double> heightAt(double latitudeSeconds, double longitudeSeconds) const;

    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    double southSeconds_ = 0, westSeconds_ = 0;
    double latStepSeconds_ = 0, lonStepSeconds_ = 0;
    int rows_ = 0, columns_ = 0;
    std::vector<double> values_;  // row by row from the south; noValue where the model has none
};

// Packed ddmmss.ssss (sign kept, minutes and seconds below 60) to arc-seconds, d * 3600 + m * 60 + s
// (exact for whole seconds); none for a value that is not such an angle.
std::optional<double> packedToSeconds(double packed);

// One output line: the input line's bytes, then the geoid height of its point written "%15.4f", or
// "999.0000" right-aligned in 15 where the line does not read or the model has no value. Latitude and
// longitude are the last two blank-separated tokens of the line (a CP932 trail byte is never a blank, so
// names of any width read). No line end is appended.
void appendGeoidLine(std::string& out, std::string_view line, const GeoidModel& model);

}  // namespace geoid
