// The result save of the tools (the chain tool, the Hokkaido tool): the save dialog, the choice of
// output by the chosen name's ending, and the write that replaces the user's file only when complete.
//
//   tools::saveToolResult([&](tools::ToolSaveKind kind, rt::ReplacingFileWriter& out) {
//       if (kind == tools::ToolSaveKind::Sima) ...write the SIMA file...   // out.writeLine(utf8) / writeRaw
//       else ...write the comma listing with the report header...
//   });
//
// The dialog: title "保存", filter "SIMAﾌｧｲﾙ (*.sim)|*.sim|ｶﾝﾏ区切り (*.csv)|*.csv", the SIMA filter
// selected, no name proposed, the overwrite question. The name alone decides: its last four characters,
// lower-cased, ".sim" give SIMA, anything else (".csv", another ending, none) the listing; the filter
// the user picked plays no part. A cancelled dialog ends the save silently. The content goes through
// rt::ReplacingFileWriter: a write that fails (full disk, missing folder, no permission, an error the
// callback raises) leaves the old file as it was and shows the failed-save message of the program
// (core::showSaveFailed: the path and the error's description).
#pragma once

#include "runtime/textfile.h"
#include "tools/tool_point_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace tools {

enum class ToolSaveKind { Sima, Listing };

ToolSaveKind toolSaveKind(std::string_view path);

// The point records of a tool's SIMA save: recordOf(i), UTF-8, for each of the `rows` rows, and every
// record the file run held back written unchanged, in its own bytes, before the row it stood before in
// the file (after the last row when it followed the last point listed).
void writeSimaPointRecords(rt::ReplacingFileWriter& out, size_t rows,
                           const std::function<std::string(size_t)>& recordOf, const HeldPointRecords& held);

// Returns the path saved, or "" after a cancel or a failure (already reported).
std::string saveToolResult(const std::function<void(ToolSaveKind, rt::ReplacingFileWriter&)>& write);

}  // namespace tools
