// Synthetic grid parameter files in the format of the national survey authority's .par files: a header
// of 2 or 16 lines (CP932, CRLF) and one record a line, "46303582  12.79799  -8.13354", the mesh codes
// ascending as in the published files. The values are smooth functions of the position (seconds of arc
// of the size the Tokyo -> JGD2000 shift has), so neighbouring cells differ and every record can be told
// apart by its values.
//
// Options shuffle the record order and repeat codes with other values, to exercise the lookup on files
// that are not sorted. The records are also returned as the loader must read them back.
#pragma once

#include "core/par_index.h"
#include "core/parfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Header line 1 of each kind of file (UTF-8).
inline const char* const tky2jgdLine1 = "JGD2000-TokyoDatum Ver.2.1.1";
inline const char* const patchJgdLine1 = "for PatchJGD Ver.1.0.0 (2011-05-24)";
inline const char* const patchJgdHeightLine1 = "for PatchJGD 標高版 Ver.1.0.0";

struct ParFileOptions {
    std::string line1 = tky2jgdLine1;
    int headerLines = 2;       // 2, or 16 for a "for PatchJGD" file
    int32_t records = 1000;    // cells, in code order from the south-west first-order mesh
    int firstLat1 = 52;        // first-order mesh digits of the south-west corner of the area
    int firstLon1 = 36;
    int firstOrderColumns = 8; // first-order meshes per row of the area
    bool shuffle = false;      // records in a random order
    int32_t repeats = 0;       // extra records repeating a random earlier code with other values
    uint32_t seed = 1;
    // Values linear in latitude and longitude and exact in single precision and in the file's five
    // decimals: with R and C the cell's row and column counted from the area's south-west cell,
    //   value1 = linearBase1 + R/32 + C/16,  value2 = linearBase2 - R/16 + C/32,
    // so the interpolation reproduces the field everywhere inside the area (see linearGridValue).
    bool linear = false;
    double linearBase1 = 10.0;
    double linearBase2 = -10.0;
    // Cells (0-based, code order) whose records are left out, to make gaps.
    std::vector<int32_t> omit;
    // One shift for every cell (value1, value2 in seconds of arc) in place of the values above: the
    // interpolation then gives exactly that shift wherever all four corners of a cell are in the file.
    std::optional<std::pair<double, double>> constantShift;
    // The cells by their mesh codes in place of the area of `records` cells (written ascending, each once).
    std::vector<int32_t> meshes;
};

struct GeneratedParFile {
    std::string bytes;                     // the file as written (CP932, CRLF)
    std::vector<core::ParRecord> records;  // the records in file order, values as single precision
};

GeneratedParFile generateParFile(const ParFileOptions& options);
// The field of a linear file at (B, L) in degrees: seconds of latitude (first) and longitude (second).
std::pair<double, double> linearGridValue(const ParFileOptions& options, double B, double L);

// The mesh codes of the (2 * halfCells + 1)^2 third-order cells centred on the cell of (B, L), in degrees.
std::vector<int32_t> meshBlockAround(double B, double L, int halfCells);

// Writes the bytes to the path (overwriting).
void writeFileBytes(const std::string& path, const std::string& bytes);

// Puts records into the one grid as the loader leaves them (record 1 first) and indexes them; no
// records empty it.
inline void setGridRecords(const std::vector<core::ParRecord>& records)
{
    core::parCount = static_cast<int32_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        core::parMesh[i + 1] = records[i].mesh;
        core::parDB[i + 1] = records[i].value1;
        core::parDL[i + 1] = records[i].value2;
    }
    core::rebuildParIndex();
}

// The mesh code of the cell `k` (0-based) in code order of the area of the options.
int32_t generatedMesh(const ParFileOptions& options, int32_t k);

}  // namespace testing_support
