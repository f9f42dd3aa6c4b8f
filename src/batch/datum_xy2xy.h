// The datum change of plane-coordinate files, Tokyo <-> JGD2000 in the run's zone: every point taken to
// latitude and longitude on the input datum's ellipsoid (forward Bessel, inverse GRS-80), shifted by
// datumShift with the run's DatumMethod, and projected back on the output datum's ellipsoid, by two
// projection contexts made when the run starts.
//
// A point fails when the grid has no value and the method allows no 3-parameter shift, and also when
// either projection gives no result (an absurd X or Y: overflow, or outside the series' domain): nothing
// of an earlier point is carried into it. A failed point keeps its row with "-9999." in every output
// field and no note; it is left out of SIMA and APA when the output side is written. The next point
// starts unmarked.
//
// datumXy2xyAndBlFile writes both sides' X, Y, latitude, longitude, bearing and scale: an 18-line header
// of 200 bytes, the two sides' notation lines named by their datums, and rows of 201 bytes (205 with
// "3par"): name, then X, Y, latitude, longitude, bearing and scale of the input side (inXyDecimals,
// inBlFormat) and of the output side (outXyDecimals, outBlFormat), each followed by the delimiter, then
// the note. A failed point has "-9999." in every output field ("    -9999." as the scale), and in the
// input side's angles too when its X, Y give no latitude and longitude.
//
// datumXy2xyFile writes, besides SIMA and APA, a listing of 17 header lines of 88 characters and one row
// a point: name (16 bytes), input X, input Y, output X, output Y (16 characters each, right-aligned),
// each followed by the delimiter, then "3par" or nothing: 85 or 89 bytes. The tools read these rows back
// by position from their end, so the header count and the row layout stay as they are.
#pragma once

#include "batch/batch_run.h"
#include "batch/grid_shift.h"

#include <array>
#include <string>
#include <string_view>

namespace batch {

// The per-point datum change of the plane engines.
class DatumChangeXyPoint {
public:
    // The direction (inverse) and DatumMethod of the run; the zone of the core as it stands now.
    explicit DatumChangeXyPoint(const core::BatchOptions& options);

    // X, Y of the input side; false when the point failed (which part of it was computed: inputSide).
    bool convert(double X, double Y);

    // Whether the input side's latitude and longitude were computed.
    bool inputSide() const { return inputSide_; }
    const GeographicPoint& input() const { return input_; }
    // B', L' in degrees (valid after a successful convert).
    double outB() const { return outB_; }
    double outL() const { return outL_; }
    const PlanePoint& output() const { return output_; }
    // "3par" or "" (always "" for a failed point).
    std::string_view note() const { return note_; }

private:
    bool inverse_;
    core::DatumMethod method_;
    ProjectionContext inProjection_;
    ProjectionContext outProjection_;
    bool inputSide_ = false;
    GeographicPoint input_;
    double outB_ = 0, outL_ = 0;
    PlanePoint output_;
    std::string_view note_;
};

inline constexpr int datumXy2xyAndBlHeaderLineCount = 18;
inline constexpr int datumXy2xyHeaderLineCount = 17;

std::array<std::string, datumXy2xyAndBlHeaderLineCount> datumXy2xyAndBlHeaderLines(const RunContext& context);

// The header lines of a run's listing.
std::array<std::string, datumXy2xyHeaderLineCount> datumXy2xyHeaderLines(const RunContext& context);

// DatumChange, XY -> XY with latitude and longitude.
RunResult datumXy2xyAndBlFile(const RunContext& context);
// DatumChange, XY -> XY.
RunResult datumXy2xyFile(const RunContext& context);

}  // namespace batch
