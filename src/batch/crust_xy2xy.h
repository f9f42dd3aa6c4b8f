// Crustal-deformation correction of plane-coordinate files (CrustalCorrection, XY -> XY): every point of
// the run's zone on JGD2000 (GRS-80 both sides) taken to latitude and longitude, moved by the loaded
// crustal-deformation grid (forward; with chkInv the two-step inverse from the point itself) and
// projected back. Grid only: no 3-parameter shift, no note.
//
// crustXy2xyAndBlFile writes both sides' X, Y, latitude, longitude, bearing and scale: an 18-line header
// of 200 bytes and rows of 201 bytes with blanks. crustXy2xyFile writes the X and Y of both sides only:
// a 17-line header of 84 characters and rows of 85 bytes, the layout the tools read back by its last 68
// characters. Input X and Y by inXyDecimals, output X and Y by outXyDecimals; angles of the input side in
// inBlFormat, of the output side in outBlFormat.
//
// A point fails when the grid has no value at it (in either step of the inverse), or when either
// projection gives no result (an absurd X or Y): "-9999." in every field not computed (the whole output
// side; the input side's angles and "    -9999." scale as well when the first projection fails). Never
// the values of the point before. A failed point is left out of SIMA and APA when its output side is
// written.
#pragma once

#include "batch/batch_run.h"

#include <array>
#include <string>

namespace batch {

inline constexpr int crustXy2xyAndBlHeaderLineCount = 18;
inline constexpr int crustXy2xyHeaderLineCount = 17;

std::array<std::string, crustXy2xyAndBlHeaderLineCount> crustXy2xyAndBlHeaderLines(const RunContext& context);
std::array<std::string, crustXy2xyHeaderLineCount> crustXy2xyHeaderLines(const RunContext& context);

RunResult crustXy2xyAndBlFile(const RunContext& context);
RunResult crustXy2xyFile(const RunContext& context);

}  // namespace batch
