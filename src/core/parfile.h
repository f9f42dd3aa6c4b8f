// The grid parameter files of the national survey authority (.par) and the one grid the program holds.
//
// A file is a header of 2 lines (16 when line 1 begins "for PatchJGD") and then one record a line: the
// 8-digit third-order mesh code of the cell's south-west corner and two values (seconds of arc of
// latitude and longitude, or a height correction in metres and an unused value for an elevation file).
// The values are kept in single precision as the files give them at most 5 decimals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The kind of a parameter file, decided from its header line 1 (case-sensitive).
enum class ParKind {
    DatumShift,    // begins "JGD2000-TokyoDatum": TKY2JGD, Tokyo datum <-> JGD2000, 2 header lines
    CrustalShift,  // begins "for PatchJGD": crustal deformation, 16 header lines
    HeightShift,   // contains "標高版" or "(H)": elevation correction (usually also "for PatchJGD")
};

// The kind of a header line 1; none for a line that fits no rule (read like a DatumShift file).
std::optional<ParKind> parKindOf(std::string_view line1);
// The number of header lines before the records: 16 when line 1 begins "for PatchJGD", else 2.
int parHeaderLineCount(std::string_view line1);

// One record line.
struct ParRecord {
    int32_t mesh = 0;
    float value1 = 0;
    float value2 = 0;
};

// Reads one record line by the list-input rule: an item ends at a comma, a blank (or tab) or the line
// end; blanks before an item and one comma after the blanks that end it are separators; items after the
// third are ignored. A mesh code written with a fraction or exponent is rounded half to even.
// Returns false (and leaves `record` untouched) when the line does not hold three numbers that fit.
bool parseParRecord(std::string_view line, ParRecord& record);

// A record line that does not read as three numbers is still counted, with this mesh code (no mesh code
// computed from a latitude and longitude is 0, so the record never takes part in a lookup) and
// noGridValue as both values.
inline constexpr int32_t parBadRecordMesh = 0;

// Capacity of the grid: records 1 to 500,000 (element 0 is unused).
inline constexpr int32_t parCapacity = 500000;

// The loaded grid. Records 1..parCount are those of the last load; entries above parCount may hold an
// earlier file's records. Code that writes the record arrays itself (not through loadParFile) calls
// rebuildParIndex() afterwards (par_index.h), or the lookups may not see its records.
// Their length: records 0..parCapacity rounded up to a whole 2 MiB page of 4-byte entries. Each array is
// aligned to such a page and fills it (the entries above parCapacity are never used), so that a fresh
// process fills it through one huge page instead of a page fault every 4 KiB (runtime/huge_pages.h).
inline constexpr size_t parArrayLength = 524288;
extern int32_t parMesh[parArrayLength];
extern float parDB[parArrayLength];
extern float parDL[parArrayLength];
extern int32_t parCount;
// Header lines 1..16 in UTF-8 (element 0 unused). Line 1 empty: no grid usable.
extern std::string parHeader[17];
extern std::string parHeaderPrev;  // header line 1 before the current load, put back on a refusal
extern std::string parVersion;     // "Ver." and five characters from line 1 of the last load, "" when none
extern std::string parFileName;    // file-name part of parPath, shown in the main window's label
extern std::string parPath;        // full path of the main window's parameter file
extern std::string parPathPrev;    // second copy of parPath, put back when a load is refused

// Loads the file into the grid and returns its version text ("Ver." and five characters from header
// line 1), or "" when nothing usable was loaded: the file could not be opened or read, it is an
// elevation file while elevationMode is 0 (refused with a message), the user stopped the load, the
// grid's index could not have its memory (parOutOfMemoryMessage), or line 1 holds no "Ver.". Shows progress on the main window (GridView), yields to the event loop every 2,000
// records and stops when breakFlag is set. A file of more than parCapacity records keeps the first
// parCapacity of them and tells the user so.
std::string loadParFile(const std::string& path);
// Whether the last loadParFile read its file to the end (a file without "Ver." included): false when the
// file could not be opened or read, was refused, the load was stopped or its index had no memory. Set
// by every call.
extern bool parLoadCompleted;

// The message shown when an elevation file is refused.
extern const char* const heightParRefusedMessage;
// The message shown when the grid's index cannot have the memory it needs: the load ends as a failed
// read ends (the grid marked absent, its lookups scanning the records as they stand).
extern const char* const parOutOfMemoryMessage;
// The message shown when a file holds more records than the grid takes.
std::string parTooManyRecordsMessage();

}  // namespace core
