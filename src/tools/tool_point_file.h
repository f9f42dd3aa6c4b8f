// The reading rule of the tools' file runs (the chain tool, the Hokkaido tool): the points of a SIMA or
// APA file, named by the main window's naming options, with the SIMA file's other records carried over
// for the tool's SIMA save.
//
//   core::WarnOncePerRun once({core::RunWarning::OutsideJapan});
//   const tools::ToolReadEnd end = tools::readToolPointFile(path, host().batchOptions(),
//       [&](const tools::ToolPoint& p) { ...convert p.x, p.y; add the row (p.name) and List2 (p.number)... });
//   if (end == tools::ToolReadEnd::Limit) tools::showToolPointLimit();
//
// The kind of file is the path's ending in any case (batch::inputKindOf): ".sim" or ".apa"; any other
// name reads no point. Records are split by position (batch::readSimaPoint, batch::readApaPoint), so an empty
// number or name keeps its place:
//   SIMA  a line beginning "A01": number field 2, name field 3, X field 4, Y field 5
//   APA   a line beginning "G,":  name field 2, X field 3, Y field 4; the number is the point's ordinal
//         in the run ("1", "2", ...), so that the save has a number for every row
// A point whose X or Y is not wholly a number is passed over: no point, no message. A SIMA record of
// such a point is held as read (HeldPointRecords), so that the tool's SIMA save writes it back unchanged
// in its place among the points, as the elevation tool keeps such records in its file; an APA record has
// no place in a SIMA file and is not held.
//
// Naming: with serial numbering prefix & (start number + points listed before) & suffix; otherwise
// prefix & the name field cut or padded to 16 CP932 bytes and trimmed of blanks & suffix. Every "," of
// the name becomes "､" (core::commaSafeName), and the result is cut or padded to 16 bytes: field 1 of a
// tool's row, as it stands.
//
// Carry-over: core::scratchText is emptied once the file is open; for a SIMA file every line whose first
// three characters are none of "Z00", "G00", "A00", "A01", "A99" (an empty line included) is appended
// to it as CR LF & the line, in file order, in UTF-8 (a byte CP932 cannot decode becomes "・").
//
// The file is read as a file from outside (rt::FileOrigin::Outside): a UTF-8 byte-order mark at the
// start is skipped, and a UTF-8 file reads as its CP932 copy (a character CP932 cannot hold is "?").
//
// Counting and yielding: core::scratchCounter counts the points listed (0 at the start); after every
// line, when it is 5 or a multiple of 200 (0 included), platform::pumpEvents() runs. The run ends at
// once after the 32,000th point (Limit): the rest of the file is not read.
//
// Errors: a file that cannot be opened or read raises rt::RuntimeError (61 full disk, 76 missing path,
// others) to the caller's clean-up; what was listed and carried before stays. One pass, linear time,
// the carried lines held once.
#pragma once

#include "core/batch_options.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The most points a tool's list takes.
inline constexpr int maxToolPoints = 32000;
// "制限点数 32,000点に達しました。"
extern const char* const toolPointLimitMessage;
// The limit message: OK, no icon, title appTitle.
void showToolPointLimit();

// One point as the reading rule hands it over. Texts are CP932 bytes, views valid during the call.
struct ToolPoint {
    std::string_view number;  // SIMA field 2 as it stands; APA the ordinal in the run
    std::string_view name;    // named, comma-safe, exactly 16 bytes
    double x = 0;             // the record's X and Y as numbers
    double y = 0;
    std::string_view xText;   // the record's X and Y fields, without the blanks before them
    std::string_view yText;
};

// The point's name as the tools' rows hold it: UTF-8, still exactly 16 CP932 bytes wide.
std::string toolPointName(const ToolPoint& point);

// A SIMA point record passed over, as read (CP932 bytes, without its line end), and the number of
// points listed before it in the run: the index of the row it stands before.
struct HeldPointRecord {
    size_t before = 0;
    std::string line;
};
using HeldPointRecords = std::vector<HeldPointRecord>;

enum class ToolReadEnd { EndOfFile, Limit };

// `held`, when given, is emptied once the file is open (with scratchText) and takes the records passed
// over.
ToolReadEnd readToolPointFile(const std::string& path, const core::BatchOptions& naming,
                              const std::function<void(const ToolPoint&)>& onPoint,
                              HeldPointRecords* held = nullptr);

}  // namespace tools
