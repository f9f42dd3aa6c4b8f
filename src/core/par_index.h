// The lookup index of the loaded grid: mesh code -> record numbers, built when a file has been loaded.
//
// The corner search of a lookup is defined as a scan of records 1..parCount: the south-west corner is
// the first record of its code, every further corner the first record of its code at or after the
// previous corner's record, continuing at record 1 past parCount. On a grid of 400,000 records that
// scan costs up to 400,000 comparisons a point; the index answers the same question in constant time
// (a binary search among the records of a code that occurs more than once), so the results are the
// same records for any file, sorted or not, with or without repeated codes.
//
// The codes that lookups inside the grid's domain ask for are found through a directory of second-order
// meshes (358 KB) and blocks of their 10 x 10 cells (400 bytes each, one per second-order mesh that has
// records: 1.6 MB for 400,000 records), so that a cell's four corners lie in one or two cache lines.
// Repeated codes and codes outside the directory are kept as sorted (code, record) pairs. A file whose
// records are scattered so thinly that the blocks would hold more than 3 cells per record is indexed
// by sorted pairs alone (8 bytes a record, a binary search a lookup).
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// Record numbers (1-based) of the four corners of a lookup cell.
struct ParCorners {
    int32_t southWest = 0;
    int32_t east = 0;
    int32_t north = 0;
    int32_t northEast = 0;
};

// Finds the four corner records by the rule above; false when a corner has no record.
bool findParCorners(int32_t southWestMesh, int32_t eastMesh, int32_t northMesh, int32_t northEastMesh,
                    ParCorners& corners);

// The first record of `mesh` at or after `start` (1..parCount), continuing at record 1 past parCount;
// 0 when no record has that code. With start 1: the first record of the code.
int32_t findParRecordFrom(int32_t mesh, int32_t start);

// Builds the index over records 1..parCount. The loader calls it after every load; code that writes the
// record arrays itself calls it afterwards. A lookup also rebuilds it when parCount has changed since.
void rebuildParIndex();
// The record arrays are being rewritten (a load in progress): until the next rebuild the lookups scan
// the records as they stand, so that a lookup run from the event loop during a load stays correct.
void suspendParIndex();

// Bytes held by the index (for the benchmarks).
size_t parIndexBytes();

}  // namespace core
