/*
 * Reads a SIMA or APA file line by line and hands each point whose X and Y both parse to the
 * caller's callback, with its name composed and padded to 16 bytes. Two pieces of shared state tie
 * the steps together, and both are reset at the start. core::scratchCounter counts the points
 * listed; it drives the naming ordinal, the APA number, the position of held records, yielding and
 * the limit. core::scratchText takes the carried SIMA lines through a Carry object, whose
 * destructor flushes them on every exit, including a Limit return and an exception.
 */
#include "tools/tool_point_file.h"

#include "batch/apa.h"
#include "batch/file_engine.h"
#include "batch/sima.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "platform/platform.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <charconv>
#include <optional>

namespace tools {

const char* const toolPointLimitMessage = "制限点数 32,000点に達しました。";

void showToolPointLimit()
{
    platform::msgBox(toolPointLimitMessage, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
}

std::string toolPointName(const ToolPoint& point)
{
    // ASCII bytes read the same in CP932 and UTF-8, so a plain ASCII name is returned without
    // conversion.
    return rt::isAscii(point.name) ? std::string(point.name) : rt::cp932ToUtf8(point.name);
}

namespace {

constexpr size_t nameBytes = 16;
// Carried CP932 lines are turned into UTF-8 in pieces of about this size, each piece once.
constexpr size_t carryPiece = 1 << 16;

bool isCarried(std::string_view line)
{
    // A line shorter than three bytes gives a shorter head that matches none of the codes, so
    // empty and short lines are carried.
    const std::string_view head = line.substr(0, 3);
    return head != "Z00" && head != "G00" && head != "A00" && head != "A01" && head != "A99";
}

// This is checked after every line, not only after each point: while the count stays at 0 or, say,
// 200, every following line pumps events again.
bool yields(int32_t count) { return count == 5 || count % 200 == 0; }

// The carried lines, gathered as CP932 and appended to scratchText in UTF-8 on every way out.
class Carry {
public:
    // Flushing here lets lines gathered before a Limit return or a thrown read error still reach
    // scratchText.
    ~Carry() { flush(); }
    void add(std::string_view line)
    {
        // Every line gets a CR LF in front of it, so scratchText begins with CR LF before the
        // first carried line.
        raw_.append("\r\n").append(line);
        // A flush only happens after a whole line has been appended, so a piece never splits a
        // multi-byte CP932 character between two conversions.
        if (raw_.size() >= carryPiece) flush();
    }
    void flush()
    {
        if (raw_.empty()) return;
        core::scratchText += rt::cp932ToUtf8(raw_);
        raw_.clear();
    }

private:
    std::string raw_;
};

struct RecordFields {
    std::string_view number, name, x, y;
};

}  // namespace

ToolReadEnd readToolPointFile(const std::string& path, const core::BatchOptions& naming,
                              const std::function<void(const ToolPoint&)>& onPoint, HeldPointRecords* held)
{
    const batch::InputKind kind = batch::inputKindOf(path);
    rt::TextFileReader file(path, rt::FileOrigin::Outside);
    core::scratchText.clear();
    core::scratchCounter = 0;
    if (held) held->clear();
    // A Text path returns before any line is read. Other kinds that are neither SIMA nor APA still
    // read every line but set no record and carry nothing.
    if (kind == batch::InputKind::Text) return ToolReadEnd::EndOfFile;
    Carry carry;
    const batch::PointNamer namer(naming);

    std::string line, composed;
    char ordinalBuf[16];
    line.reserve(256);
    while (file.readLineRaw(line)) {
        std::optional<RecordFields> record;
        if (kind == batch::InputKind::Sima) {
            if (const auto p = batch::readSimaPoint(line)) record = RecordFields{p->number, p->name, p->x, p->y};
        } else if (kind == batch::InputKind::Apa) {
            if (const auto p = batch::readApaPoint(line)) record = RecordFields{{}, p->name, p->x, p->y};
        }
        if (record) {
            const std::optional<double> x = rt::tryStrictNumber(record->x);
            // Y is parsed only when X parsed, since a point needs both.
            const std::optional<double> y = x ? rt::tryStrictNumber(record->y) : std::nullopt;
            if (x && y) {
                const int32_t before = core::scratchCounter;
                // The namer gets the count of points already listed; the first point of a run gets
                // 0.
                namer.compose(composed, rt::padCp932ToWidth(record->name, nameBytes), before);
                // Prefix and suffix can change the width, so the comma-safe name is padded or cut
                // to 16 bytes again.
                const std::string name = rt::padCp932ToWidth(core::commaSafeName(composed), nameBytes);
                std::string_view number = record->number;
                if (kind == batch::InputKind::Apa) {
                    // The APA number is the 1-based ordinal: with 4 points listed before, this
                    // point is "5". An int32 needs at most 11 characters, which fits the 16-byte
                    // buffer.
                    const auto r = std::to_chars(ordinalBuf, ordinalBuf + sizeof ordinalBuf, before + 1);
                    number = std::string_view(ordinalBuf, static_cast<size_t>(r.ptr - ordinalBuf));
                }
                // The number, name and field views point into line, composed, name or ordinalBuf,
                // which change on the next line, so they hold only during this call.
                onPoint(ToolPoint{number, name, *x, *y, record->x, record->y});
                ++core::scratchCounter;
                // The 32,000th point has already been passed to onPoint when Limit is returned.
                if (core::scratchCounter >= maxToolPoints) return ToolReadEnd::Limit;
            } else if (held && kind == batch::InputKind::Sima) {
                // The record's before is the number of points listed so far: a rejected record
                // that follows 3 points has before 3 and is written ahead of row 3.
                held->push_back({static_cast<size_t>(core::scratchCounter), line});
            }
        }
        // Point records start with "A01", so they are never carried; a rejected point record is
        // held instead.
        if (kind == batch::InputKind::Sima && isCarried(line)) carry.add(line);
        if (yields(core::scratchCounter)) platform::pumpEvents();
    }
    return ToolReadEnd::EndOfFile;
}

}  // namespace tools
