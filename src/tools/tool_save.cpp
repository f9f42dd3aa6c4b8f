/*
 * Chooses the output by the path's ending and writes SIMA point rows with the held records
 * interleaved in their places. It runs the save dialog and the replacing writer, which commits
 * only after the callback has returned.
 */
#include "tools/tool_save.h"

#include "batch/batch_driver.h"
#include "batch/file_engine.h"
#include "batch/record_text.h"
#include "core/shared_messages.h"
#include "platform/platform.h"
#include "runtime/errors.h"


namespace tools {

ToolSaveKind toolSaveKind(std::string_view path)
{
    return batch::inputKindOf(path) == batch::InputKind::Sima ? ToolSaveKind::Sima : ToolSaveKind::Listing;
}

void writeSimaPointRecords(rt::ReplacingFileWriter& out, size_t rows,
                           const std::function<std::string(size_t)>& recordOf, const HeldPointRecords& held)
{
    auto next = held.begin();
    auto writeHeldBefore = [&](size_t row) {
        // Held records are in file order, so their before values never decrease, and one forward
        // pass writes each record once.
        for (; next != held.end() && next->before <= row; ++next) {
            // Held lines are CP932 bytes, so they are written raw with the record end, not through
            // writeLine, which takes UTF-8.
            out.writeRaw(next->line);
            out.writeRaw(batch::recordEnd);
        }
    };
    for (size_t i = 0; i < rows; ++i) {
        writeHeldBefore(i);
        out.writeLine(recordOf(i));
    }
    // The largest size_t writes every record still left, for example a record held with before 3
    // when there are only 3 rows.
    writeHeldBefore(static_cast<size_t>(-1));
}

std::string saveToolResult(const std::function<void(ToolSaveKind, rt::ReplacingFileWriter&)>& write)
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "保存";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim|ｶﾝﾏ区切り (*.csv)|*.csv";
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;  // the name is used as typed: no default extension
    // An empty file name counts as a cancel.
    if (!batch::showSaveOutsideWorkFiles(dialog) || dialog.fileName.empty()) return std::string();
    const std::string path = dialog.fileName;
    try {
        rt::ReplacingFileWriter file(path);
        write(toolSaveKind(path), file);
        // A write callback that throws skips the commit, so the old file is left as it was.
        file.commit();
    } catch (const rt::RuntimeError& e) {
        core::showSaveFailed(path, e.description());
        return std::string();
    }
    return path;
}

}  // namespace tools
