/*
 * Feeds bare point lines through a plane file engine and parses the listing it writes back into
 * numbers by fixed character positions. runPlaneEngineOnPoints writes the work file, runs the
 * engine with its output sent to the temp file, then reads that file line by line. Each line
 * becomes a UTF-8 text, and each line after the header is also parsed by readPlaneToolRow. The
 * result is usable only when every row parsed and there is one row per work line.
 */
#include "batch/plane_engine_points.h"

#include "batch/grid_shift.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <optional>

namespace batch {

namespace {

// Four 16-character fields, each followed by one delimiter character: fields start at 0, 17, 34
// and 51, and 51 + 16 + 1 = 68.
constexpr size_t tailChars = 68;
constexpr size_t fieldChars = 16;

std::optional<double> fieldAt(std::string_view tail, size_t start)
{
    // A tail of exactly 68 always holds the 16 characters. tryStrictNumber allows the alignment
    // blanks.
    return rt::tryStrictNumber(tail.substr(start, fieldChars));
}

bool isFailedField(std::string_view field)
{
    // An all-blank field has no first non-blank and is not failed. Only a field trimming to
    // exactly "-9999." counts.
    const size_t first = field.find_first_not_of(' ');
    return first != std::string_view::npos && field.substr(first) == "-9999.";
}

}  // namespace

bool readPlaneToolRow(std::string_view cp932Row, PlaneToolRow& row)
{
    std::string_view body = cp932Row;
    row.threePar = body.ends_with(threeParNote);
    // The note is removed before the tail is taken, so the four field positions line up whether or
    // not it was there.
    if (row.threePar) body.remove_suffix(threeParNote.size());
    if (body.size() < tailChars) return false;
    const std::string_view tail = body.substr(body.size() - tailChars);
    const auto inX = fieldAt(tail, 0), inY = fieldAt(tail, 17), outX = fieldAt(tail, 34), outY = fieldAt(tail, 51);
    if (!inX || !inY || !outX || !outY) return false;
    row.inX = *inX;
    row.inY = *inY;
    row.outX = *outX;
    row.outY = *outY;
    // The outputs still read as the number -9999, so failed is set only when both output fields
    // hold that text.
    row.failed = isFailedField(tail.substr(34, fieldChars)) && isFailedField(tail.substr(51, fieldChars));
    // The name is taken from the raw row, not the tail, and fitted to 16 by padCp932ToWidth before
    // conversion to UTF-8.
    std::string name = rt::padCp932ToWidth(cp932Row.substr(0, std::min<size_t>(cp932Row.size(), 17)), 16);
    row.name = rt::cp932ToUtf8(name);
    return true;
}

PlaneToolListing runPlaneEngineOnPoints(const std::string& workFileName, const std::vector<std::string>& workLines,
                                        FileEngine engine, core::BatchOptions options, BatchRunView& view,
                                        RunClock& clock)
{
    const std::string workPath = core::workFilePath(workFileName);
    const std::string tempPath = core::workFilePath("temp");
    {
        rt::TextFileWriter work(workPath, rt::TextFileWriter::Mode::Output);
        for (const std::string& line : workLines) work.writeLine(line);
        // The work file is closed before the engine opens it as input.
        work.close();
    }
    // A Space listing keeps the rows in the fixed-position layout readPlaneToolRow parses.
    options.saveFormat = core::SaveFormat::Space;
    RunContext context;
    context.options = options;
    context.settings = RunSettings::current();
    context.inputPath = workPath;
    // This marks the input as written by the program, so its bytes are taken as CP932 rather than
    // judged like a user's file.
    context.inputOrigin = rt::FileOrigin::Program;
    context.view = &view;
    context.clock = &clock;
    {
        rt::TextFileWriter out(tempPath, rt::TextFileWriter::Mode::Output);
        context.output = &out;
        // The writer goes out of scope after the engine returns, flushing temp before it is read.
        // context.output is not used after that.
        engine(context);
    }

    PlaneToolListing listing;
    rt::TextFileReader in(tempPath);
    std::string line;
    bool parsed = true;
    for (size_t n = 0; in.readLineRaw(line); ++n) {
        std::string_view kept = line;
        if (n >= static_cast<size_t>(planeToolHeaderLines)) {
            PlaneToolRow row;
            if (readPlaneToolRow(line, row))
                listing.rows.push_back(std::move(row));
            else
                parsed = false;
        }
        std::string text = rt::cp932ToUtf8(kept);
        // Each occurrence is erased wherever it stands, so a name holding the note loses it in
        // lines though the row keeps it.
        for (size_t at; (at = text.find(threeParNote)) != std::string::npos;) text.erase(at, threeParNote.size());
        listing.lines.push_back(std::move(text));
    }
    in.close();
    // With 3 work lines, 17 header lines plus 3 parsed rows is ok. A listing with only 2 rows, or
    // with any row that failed to parse, is not ok, and its rows are dropped while the lines are
    // kept.
    listing.ok = parsed && listing.lines.size() >= static_cast<size_t>(planeToolHeaderLines) &&
                 listing.rows.size() == workLines.size();
    if (!listing.ok) listing.rows.clear();
    return listing;
}

}  // namespace batch
