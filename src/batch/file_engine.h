// The run frame of every file engine: the latitude/longitude engines, the plane-coordinate engines and the
// format conversion all read, name, write, report progress and stop through runFileEngine. An engine is a
// FileEngineSpec: what it accepts, how it reads the two values, its per-point transform, its listing and
// its SIMA labels. The frame does the rest, the same way for all of them.
//
// A run:
//  1. clears breakFlag and runStopped (a stop left over from an earlier run or a load is no stop of this
//     one), shows the stop button;
//  2. counts the input's lines (or takes the count the caller made) with the one line rule of InputLines:
//     CR LF, LF and an unterminated last line alike, empty lines counted, a UTF-8 byte-order mark skipped,
//     a UTF-8 file read as its CP932 copy (rt::FileOrigin::Outside); a work file of the program's own
//     (RunContext::inputOrigin) as the CP932 it wrote;
//  3. writes the header of the save format: the engine's listing header; the SIMA header with the
//     engine's G00 record and data title (none when a SIMA input is copied through, below); the APA
//     header line;
//  4. for every line: tests breakFlag first, then reads the line and counts it; takes a point by the
//     input kind (the path's last four characters in any case: ".sim" SIMA, ".apa" APA, else point text
//     through the extraction pattern; an engine may accept point text only); reads its values through the
//     engine's reader, which skips the line silently when they do not read; converts it; names it; writes
//     its listing row, SIMA record or APA line; reports progress (BatchProgress);
//  5. at the end of the input tests breakFlag once more (a stop pressed during the last line is a stop),
//     then sets the final progress (unless the engine keeps the labels as they stand), writes "A99," or
//     "Z,&,", closes both files with the output's flush checked, and hides the stop button.
// A stop closes both files, sets the pointer back, clears breakFlag and returns Stopped; nothing more is
// written. Run-time errors (a full disk, a vanished file) propagate; the input is closed by its owner
// object, and the output by the caller's.
//
// SIMA input written as SIMA with renaming keeps its points only; the parcel records it leaves out are
// counted in RunResult::parcelRecordsLeftOut for the driver to report.
// SIMA input written as SIMA without renaming is copied through: every record that is not a point (the
// header, parcel records D00/B01/D99/F00, "a01", the input's "A99,") is written byte for byte at its
// place and the points keep their numbers. When the coordinates written are not the input's own (the
// engine changed them and SaveSide writes the converted side), the input's G00 record and the data-title
// Z00 record after it would name the wrong datum: the engine's own two records take their places.
//
// SIMA and APA points are taken by position (readSimaPoint, readApaPoint), so an empty name or a height
// never shifts X and Y. A point whose written X and Y would be the failure marker "-9999." is left out of
// SIMA and APA output (it is a valid plane point to other programs); its number stays used, and the run
// counts it in RunResult::pointsLeftOut for the driver to report. Listings keep their "-9999." rows.
//
// Speed and memory: the input is streamed twice (count, then read); a line costs no allocation once the
// buffers have grown; counters are 64 bits. bench/bench_file_engine.cpp measures the frame.
#pragma once

#include "batch/batch_run.h"
#include "batch/listing.h"
#include "batch/point_text.h"
#include "batch/sima.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

// ---- Input ----

enum class InputKind { Text, Sima, Apa };
// By the last four characters of the path, in any case: ".sim", ".apa", anything else text.
InputKind inputKindOf(std::string_view path);

// The line count of a file by the frame's line rule; the driver's count before its confirmation uses it
// too. Raises the open errors of rt::TextFileReader.
int64_t countInputLines(const std::string& path, rt::FileOrigin origin = rt::FileOrigin::Outside);

// ---- Progress ----

// Progress of a file run on the window's bar and labels, after every line read (n of T):
// - T ≤ 1,000: bar value n and pumpEvents after every line, the three captions first on every 10th;
// - T > 1,000: captions, bar and pumpEvents on every 100th line only.
// Captions: "経過時間 h:mm:ss" (e = now − start), "残り時間 h:mm:ss" (r = (T − n)·e / n), "n／T".
// The bar's maximum is max(1, T), so an empty file still has a bar.
class BatchProgress {
public:
    BatchProgress(BatchRunView& view, RunClock& clock) : view_(view), clock_(clock) {}

    // Notes the start time and sets the bar's maximum.
    void start(int64_t total);
    // After line n.
    void afterLine(int64_t linesRead);
    // The end of a finished run: the elapsed time of the last update (the clock is read once more when
    // no update was made), "残り時間 0:00:00", n／T, the bar at its maximum.
    void finish(int64_t linesRead);

    // "h:mm:ss" of whole seconds: hours unpadded, minutes and seconds two digits.
    static std::string clockText(double seconds);

private:
    void setCaptions(int64_t linesRead, double elapsed, double remaining);

    BatchRunView& view_;
    RunClock& clock_;
    int64_t total_ = 0;
    double start_ = 0;
    double lastElapsed_ = 0;
    bool updated_ = false;
};

// ---- Naming ----

// The name of a point: prefix, the input name without its outer blanks (character 32), suffix; with
// serial numbering prefix, the shortest decimal text of start number + points before, suffix. CP932
// bytes; prefix and suffix are converted once.
class PointNamer {
public:
    explicit PointNamer(const core::BatchOptions& options);
    // Serial numbering, a prefix or a suffix: the names are not the input's.
    bool renames() const { return renames_; }
    // Serial numbering: the names do not depend on the input's.
    bool serial() const { return serial_; }
    // The name of the point that has `pointsBefore` points before it, into `out` (cleared first).
    void compose(std::string& out, std::string_view cp932InputName, int64_t pointsBefore) const;

private:
    bool serial_;
    double startNumber_;
    std::string prefix_, suffix_;
    bool renames_;
};

// ---- The engine ----

// What the per-point transform gives: the X and Y texts of both sides, each right-aligned in 16
// characters as the listing writes them (side 0 the input side with inXyDecimals, side 1 the output
// side with outXyDecimals). A failed point has the failure marker in the sides it could not compute.
// The frame keeps one PointResult for the run: assigning into its strings costs no allocation.
struct PointResult {
    bool converted = true;
    std::array<std::string, 2> x, y;
};

// "-9999." right-aligned in 16 characters, into both texts of a side.
void markSideFailed(PointResult& result, int side);
// A value written with an X/Y mask and right-aligned in 16 characters (a longer text keeps its first
// 16), into `out`, whose buffer is reused.
void setXyText(std::string& out, const rt::NumberMask& mask, double value);

class FileEngineSpec {
public:
    virtual ~FileEngineSpec() = default;

    // Accepted inputs: true reads ".sim" and ".apa" files as SIMA and APA (with the copy-through of SIMA
    // records); false reads every file as point text.
    virtual bool readsSimaApa() const { return true; }
    // What the two value columns hold; angles are read in the run's inBlFormat.
    virtual PointTextValues values() const = 0;
    // The value reader: the two value texts of a point (the text line's columns, or X and Y of a SIMA or
    // APA point) into the point's values; false skips the line silently. By default the reading of
    // PointTextFile; the plane engines round to inXyDecimals here.
    virtual bool readValues(const PointTextFile& reader, std::string_view first, std::string_view second,
                            PointTextPoint& point)
    {
        return reader.readValueTexts(first, second, point);
    }
    // The per-point transform: fills `result` (both sides' texts, or converted = false with the marker).
    virtual void convert(const PointTextPoint& point, PointResult& result) = 0;

    // The listing header, written before the first row of a text save.
    virtual void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) = 0;
    // The row of the point just converted, CP932 bytes without line end; `cp932Name` is the composed
    // name (the row pads or cuts it).
    virtual void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                                  const PointResult& result) = 0;

    // The side whose X and Y go into SIMA and APA: 0 input, 1 output; by default by SaveSide.
    virtual int writtenSide(const core::BatchOptions& options) const
    {
        return options.saveSide == core::SaveSide::InputSide ? 0 : 1;
    }
    // Whether the coordinates written are the input's own, so a copied-through SIMA header still names
    // them rightly. The format conversion changes no coordinates and says true.
    virtual bool writesInputCoordinates(const core::BatchOptions& options) const
    {
        return writtenSide(options) == 0;
    }
    // The engine's G00 text and data title for the side written.
    virtual SimaHeader simaHeader(const RunContext& context, int side) const = 0;

    // Whether the finish sets the progress captions and bar; the format conversion leaves them as the
    // last update left them.
    virtual bool finishSetsProgress() const { return true; }

    // Whether a SIMA or APA point is read through the extraction pattern's columns (name, X or
    // latitude, Y or longitude) over the record's positional fields, instead of its fixed name, X and Y.
    // The format conversion of latitudes and longitudes reads them so.
    virtual bool readsRecordColumns() const { return false; }
    // Whether a copied-through SIMA file keeps all of itself: a point record whose values do not read is
    // copied unchanged (its parcels may still name it), and every point keeps its height (field 6).
    virtual bool keepsWholeSimaRecords() const { return false; }
};

// Runs one file through the frame.
RunResult runFileEngine(const RunContext& context, FileEngineSpec& engine);

// The context of an engine that writes a listing whatever the save format: SIMA and APA run as Space.
RunContext textOnlyRun(const RunContext& context);

// ---- Helpers for the engines' listings ----

// The listing header of the run: its save format, direction, notations, zone, parameter file, input
// path and version, from the run's snapshot.
ListingHeader listingHeaderOf(const RunContext& context);
// The rows of the run's listing, with the snapshot's notations and decimals.
ConversionListing listingOf(const RunContext& context);

}  // namespace batch
