/*
 * Carries out the shared run of every file engine: it picks the input kind, counts lines, reports
 * progress, composes names, and drives runFileEngine. runFileEngine reads each line, takes a point
 * by the input kind, and has the engine read its values and convert it. It then writes a listing
 * row, a SIMA record or an APA line. One buffer, one PointResult and one set of text views are
 * reused for every line. A stop is signalled through core::breakFlag, which the view's event
 * pumping in BatchProgress gives a chance to set.
 */
#include "batch/file_engine.h"

#include "batch/apa.h"
#include "batch/input_lines.h"
#include "batch/record_text.h"
#include "core/current_point.h"
#include "core/shared_state.h"
#include "core/text_fields.h"
#include "runtime/format.h"
#include "runtime/sjis.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace batch {

namespace {

// Files of at most this many lines move the bar every line and the captions every 10th line; longer
// files do all every 100th line.
constexpr int64_t smallFileLines = 1000;
constexpr int64_t smallCaptionStep = 10;
constexpr int64_t largeStep = 100;

// Only ASCII A to Z are folded, so "DATA.SIM" matches ".sim"; a text shorter than the suffix never
// matches.
bool endsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix)
{
    if (text.size() < lowerSuffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - lowerSuffix.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerSuffix[i]) return false;
    }
    return true;
}

// The text with every blank removed (the X and Y of an APA line).
void appendWithoutBlanks(std::string& out, std::string_view text)
{
    for (const char c : text)
        if (c != ' ') out += c;
}

// Blanks are trimmed first, so the 16-character right-aligned marker written by markSideFailed
// counts.
bool isFailureMarker(std::string_view text) { return core::trimBlanks(text) == core::failedText; }

// The record `index` (from 0) of CR LF ended records, with its CR LF; empty when there is none.
std::string_view recordAt(std::string_view records, int index)
{
    // Records are cut at CR LF only, so a last record without CR LF is never found. For example,
    // index 1 of "A\r\nB\r\n" is "B\r\n".
    size_t start = 0;
    for (int i = 0; i <= index; ++i) {
        const size_t end = records.find(recordEnd, start);
        if (end == std::string_view::npos) return {};
        if (i == index) return records.substr(start, end + recordEnd.size() - start);
        start = end + recordEnd.size();
    }
    return {};
}

// The copy-through of a SIMA input's records that are not points. When the written coordinates are not
// the input's own, its G00 record and the data-title Z00 after it (before any point) become the
// engine's.
class SimaCopyThrough {
public:
    // Records 1 and 2 of the header the run built are taken as its G00 and data title. They are
    // copied into strings because the run clears and reuses that header buffer right after.
    SimaCopyThrough(bool relabel, const std::string& engineHeader)
        : relabel_(relabel),
          g00_(recordAt(engineHeader, 1)),
          title_(recordAt(engineHeader, 2))
    {
    }

    // The replacement records already end in CR LF, so nothing is appended after them. A Z00 is
    // replaced only while a G00 has armed it and neither an A00 nor a point has come since.
    void copy(std::string& out, std::string_view record)
    {
        if (relabel_) {
            if (record.starts_with("G00")) {
                out.append(g00_);
                titlePending_ = true;
                return;
            }
            if (titlePending_ && record.starts_with("Z00")) {
                out.append(title_);
                titlePending_ = false;
                return;
            }
            if (record.starts_with("A00")) titlePending_ = false;
        }
        out.append(record).append(recordEnd);
    }
    // After the first point a later Z00 is no longer the data title and stays the input's own.
    void pointSeen() { titlePending_ = false; }

private:
    bool relabel_;
    std::string g00_, title_;  // with their CR LF
    bool titlePending_ = false;
};

// The texts of the point a line gives besides its name: its SIMA number, the two value texts and the
// SIMA height. The views live as long as the line.
struct PointTexts {
    std::string_view number, first, second, height;
};

// How a SIMA or APA record gives a point.
struct RecordReading {
    const PointTextFile& reader;
    // through the extraction pattern's columns over the record's positional fields, instead of the
    // record's own name, X and Y
    bool byColumns;
    // the SIMA point's fields: a seventh takes the rest of the record, so the height stands alone
    int simaFields;
    // the height goes with the point (a whole SIMA record written as SIMA)
    bool keepsHeight;
};

// The record is split into `fieldCount` positional fields, and the reader's extraction columns
// choose the name and the two values among them.
void takeColumns(const RecordReading& how, std::string_view line, int fieldCount, PointTextPoint& point,
                 PointTexts& texts)
{
    const core::Fields fields = core::splitRecord(line, fieldCount);
    point.name = how.reader.nameOf(fields);
    texts.first = how.reader.firstOf(fields);
    texts.second = how.reader.secondOf(fields);
}

// A SIMA point record; false for every other record.
bool takeSimaPoint(const RecordReading& how, std::string_view line, PointTextPoint& point, PointTexts& texts)
{
    // The SIMA number is always the record's own, even when the name and values come through the
    // columns.
    const auto p = readSimaPoint(line, simaPointPrefix, how.simaFields);
    if (!p) return false;
    texts.number = p->number;
    if (how.byColumns) {
        takeColumns(how, line, simaFieldCount, point, texts);
    } else {
        point.name = p->name;
        texts.first = p->x;
        texts.second = p->y;
    }
    // Nothing else sets texts.height, so without keepsHeight it stays empty for every point.
    if (how.keepsHeight) texts.height = p->height;
    return true;
}

// An APA point line; false for every other line.
bool takeApaPoint(const RecordReading& how, std::string_view line, PointTextPoint& point, PointTexts& texts)
{
    // An APA line has no number or height, so texts.number and texts.height are left as they are.
    const auto p = readApaPoint(line);
    if (!p) return false;
    if (how.byColumns) {
        takeColumns(how, line, apaFieldCount, point, texts);
    } else {
        point.name = p->name;
        texts.first = p->x;
        texts.second = p->y;
    }
    return true;
}

// The SIMA record or APA line of a converted point, from the written side's X and Y texts; `number` is
// the SIMA point number.
struct RecordWriting {
    bool sima;
    std::string x, y;  // the APA texts, whose buffers the run reuses

    void append(std::string& out, std::string_view number, std::string_view name, const std::string& px,
                const std::string& py, std::string_view height)
    {
        // SIMA takes the texts as given. APA gets them with every blank removed, so "
        // 1234.567" becomes "1234.567", built in the member buffers that are cleared each time.
        if (sima) {
            appendSimaPoint(out, SimaPoint{number, name, px, py, height});
            return;
        }
        x.clear();
        y.clear();
        appendWithoutBlanks(x, px);
        appendWithoutBlanks(y, py);
        appendApaPoint(out, ApaPoint{name, x, y});
    }
};

}  // namespace

// ---- Input ----

InputKind inputKindOf(std::string_view path)
{
    if (endsWithIgnoringCase(path, ".sim")) return InputKind::Sima;
    if (endsWithIgnoringCase(path, ".apa")) return InputKind::Apa;
    return InputKind::Text;
}

int64_t countInputLines(const std::string& path, rt::FileOrigin origin)
{
    // The file is read through only so that InputLines applies its own line rule; lineCount is
    // taken once it is exhausted.
    InputLines lines(path, origin);
    std::string line;
    while (lines.next(line)) {
    }
    return static_cast<int64_t>(lines.lineCount());
}

// ---- Progress ----

double SteadyRunClock::seconds()
{
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary; only differences against start_ are used.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string BatchProgress::clockText(double seconds)
{
    // A negative, NaN or infinite time shows as 0:00:00. For example, 3725.9 s becomes 3725, with
    // h = 1, m = 2 and s = 5, giving "1:02:05".
    const int64_t whole = seconds > 0 && std::isfinite(seconds) ? static_cast<int64_t>(seconds) : 0;
    const int64_t h = whole / 3600;
    const int64_t m = (whole - 3600 * h) / 60;
    const int64_t s = whole - 3600 * h - 60 * m;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
    return text;
}

void BatchProgress::start(int64_t total)
{
    total_ = total;
    start_ = clock_.seconds();
    updated_ = false;
    lastElapsed_ = 0;
    // An empty file or one of a single line still gets a maximum of 1.
    view_.setProgressMaximum(total > 1 ? total : 1);
}

void BatchProgress::setCaptions(int64_t linesRead, double elapsed, double remaining)
{
    view_.setProgressCaptions("経過時間 " + clockText(elapsed), "残り時間 " + clockText(remaining),
                              std::to_string(linesRead) + "／" + std::to_string(total_));
}

void BatchProgress::afterLine(int64_t n)
{
    const bool small = total_ <= smallFileLines;
    if (!small && n % largeStep != 0) return;
    if (!small || n % smallCaptionStep == 0) {
        const double e = clock_.seconds() - start_;
        lastElapsed_ = e;
        updated_ = true;
        setCaptions(n, e, static_cast<double>(total_ - n) * e / static_cast<double>(n));
    }
    view_.setProgressValue(n);
    view_.pumpEvents();
}

void BatchProgress::finish(int64_t linesRead)
{
    // The elapsed time of the last update is shown rather than the time now; the clock is read
    // only when no update happened.
    const double e = updated_ ? lastElapsed_ : clock_.seconds() - start_;
    setCaptions(linesRead, e, 0);
    view_.setProgressValue(total_ > 1 ? total_ : 1);
}

// ---- Naming ----

PointNamer::PointNamer(const core::BatchOptions& options)
    : serial_(options.serialNumbering),
      startNumber_(options.startNumber),
      prefix_(rt::utf8ToCp932(options.namePrefix)),
      suffix_(rt::utf8ToCp932(options.nameSuffix)),
      renames_(options.serialNumbering || !options.namePrefix.empty() || !options.nameSuffix.empty())
{
}

void PointNamer::compose(std::string& out, std::string_view cp932InputName, int64_t pointsBefore) const
{
    // assign replaces any earlier name. With start number 1 and 4 points before, serial numbering
    // gives prefix + "5" + suffix.
    out.assign(prefix_);
    if (serial_)
        out += rt::numberText(startNumber_ + static_cast<double>(pointsBefore));
    else
        out += core::trimBlanks(cp932InputName);
    out += suffix_;
}

// ---- The engine ----

void markSideFailed(PointResult& result, int side)
{
    // The marker is built once and shared by every failed side.
    static const std::string marker = core::rightAligned(core::failedText, simaXyWidth);
    result.x[static_cast<size_t>(side)] = marker;
    result.y[static_cast<size_t>(side)] = marker;
}

void setXyText(std::string& out, const rt::NumberMask& mask, double value)
{
    out.clear();
    mask.appendTo(out, value);
    // A short text is padded on the left to 16; a longer one keeps its first 16 characters.
    if (out.size() < simaXyWidth)
        out.insert(0, simaXyWidth - out.size(), ' ');
    else
        out.resize(simaXyWidth);
}

RunResult runFileEngine(const RunContext& context, FileEngineSpec& engine)
{
    // Clearing both flags first keeps a stop left from an earlier run from ending this one at its
    // first line.
    core::breakFlag = false;
    core::runStopped = false;
    BatchRunView& view = *context.view;
    rt::TextFileWriter& out = *context.output;
    const core::BatchOptions& options = context.options;
    view.showStopButton(true);

    // An engine that accepts only point text reads a ".sim" or ".apa" path as text too.
    const InputKind kind = engine.readsSimaApa() ? inputKindOf(context.inputPath) : InputKind::Text;
    const PointTextFile reader(options, engine.values(), context.settings.inBlFormat);
    const PointNamer namer(options);
    // A count of 0 or more from the caller saves the counting pass.
    const int64_t total =
        context.knownLineCount >= 0 ? context.knownLineCount : countInputLines(context.inputPath, context.inputOrigin);
    InputLines input(context.inputPath, context.inputOrigin);

    const core::SaveFormat format = options.saveFormat;
    const bool simaOut = format == core::SaveFormat::Sima;
    const bool apaOut = format == core::SaveFormat::Apa;
    // Copy-through needs SIMA in, SIMA out and unchanged names, so points keep the input's
    // numbers.
    const bool copyThrough = simaOut && kind == InputKind::Sima && !namer.renames();
    const size_t side = static_cast<size_t>(engine.writtenSide(options));
    // the height stands alone in field 6 when a seventh field takes the rest of the record
    const bool wholeSima = engine.keepsWholeSimaRecords();
    const RecordReading recordReading{reader, engine.readsRecordColumns(),
                                      wholeSima ? simaFieldCount + 1 : simaFieldCount, simaOut && wholeSima};
    RecordWriting recordWriting{simaOut, {}, {}};

    std::string buffer;
    // The SIMA header is built even under copy-through, because SimaCopyThrough takes its G00 and
    // title from this buffer. It is not written then, because the input's own header records are
    // copied instead.
    if (simaOut) appendSimaHeader(buffer, engine.simaHeader(context, static_cast<int>(side)));
    SimaCopyThrough records(copyThrough && !engine.writesInputCoordinates(options), buffer);
    if (simaOut) {
        if (!copyThrough) out.writeRaw(buffer);
    } else if (apaOut) {
        buffer.clear();
        appendApaHeader(buffer);
        out.writeRaw(buffer);
    } else {
        engine.writeListingHeader(out, context);
    }

    BatchProgress progress(view, *context.clock);
    progress.start(total);

    RunResult result;
    PointTextPoint point;
    PointResult converted;
    PointTexts texts;
    std::string line, name, number;
    for (;;) {
        // the stop is tested before every line and at the end of the input
        if (core::breakFlag) {
            input.close();
            view.restoreDefaultPointer();
            core::breakFlag = false;
            result.end = RunEnd::Stopped;
            out.close();
            return result;
        }
        // Every line counts, empty or unselected, so the count matches the total used by progress.
        if (!input.next(line)) break;
        ++result.lines;

        if (!line.empty()) {
            bool taken = false;
            switch (kind) {
            case InputKind::Text:
                if (reader.selects(line, input.lineCount())) {
                    const core::Fields fields = reader.split(line);
                    point.name = reader.nameOf(fields);
                    texts.first = reader.firstOf(fields);
                    texts.second = reader.secondOf(fields);
                    taken = true;
                }
                break;
            case InputKind::Sima:
                taken = takeSimaPoint(recordReading, line, point, texts);
                // Parcel records are counted as left out only when SIMA is written without
                // copy-through; otherwise they are either copied or, for APA and listings,
                // ignored.
                if (taken) {
                    records.pointSeen();
                } else if (copyThrough) {
                    buffer.clear();
                    records.copy(buffer, line);
                    out.writeRaw(buffer);
                } else if (simaOut && isSimaParcelRecord(line)) {
                    ++result.parcelRecordsLeftOut;
                }
                break;
            case InputKind::Apa:
                taken = takeApaPoint(recordReading, line, point, texts);
                break;
            }

            // A point whose values do not read is skipped without a row. Under copy-through of
            // whole records, its record is copied unchanged so that parcels naming it still find
            // it.
            if (taken && !engine.readValues(reader, texts.first, texts.second, point)) {
                taken = false;
                if (copyThrough && wholeSima) {
                    buffer.clear();
                    records.copy(buffer, line);
                    out.writeRaw(buffer);
                }
            }
            if (taken) {
                // PointResult is reused, so the flag is set back to true before each convert; the
                // engine clears it on failure.
                converted.converted = true;
                engine.convert(point, converted);
                if (!converted.converted) ++result.failedPoints;
                // The name uses the count before this point, and failed points are counted too, so
                // serial names keep advancing past them.
                namer.compose(name, point.name, result.points);
                ++result.points;

                buffer.clear();
                if (simaOut || apaOut) {
                    const std::string& px = converted.x[side];
                    const std::string& py = converted.y[side];
                    // A point is left out only when both X and Y are the marker. result.points has
                    // already advanced, so its SIMA number is skipped.
                    if (isFailureMarker(px) && isFailureMarker(py)) {
                        ++result.pointsLeftOut;
                    } else {
                        // Without copy-through, points are numbered from 1 by the count that
                        // includes this point; with it, the input's own number stays.
                        if (simaOut && !copyThrough) {
                            number.clear();
                            number += std::to_string(result.points);
                            texts.number = number;
                        }
                        recordWriting.append(buffer, texts.number, name, px, py, texts.height);
                    }
                } else {
                    // Listings write every point, failed ones included, with their marker texts.
                    engine.appendListingRow(buffer, name, point, converted);
                    buffer.append(recordEnd);
                }
                out.writeRaw(buffer);
            }
        }
        progress.afterLine(result.lines);
    }

    if (engine.finishSetsProgress()) progress.finish(result.lines);
    buffer.clear();
    // Under copy-through the input's own "A99," has already been copied, so none is added.
    if (simaOut && !copyThrough) appendSimaEnd(buffer);
    if (apaOut) appendApaEnd(buffer);
    out.writeRaw(buffer);
    input.close();
    out.close();
    view.showStopButton(false);
    return result;
}

// ---- Helpers for the engines' listings ----

ListingHeader listingHeaderOf(const RunContext& context)
{
    ListingHeader h;
    h.format = context.options.saveFormat;
    h.inverse = context.options.inverse;
    h.inBlFormat = context.settings.inBlFormat;
    h.outBlFormat = context.settings.outBlFormat;
    h.zoneNo = context.settings.zoneNo;
    h.parPath = context.settings.parPath;
    h.parVersion = context.settings.parVersion;
    h.inputPath = context.inputPath;
    h.versionMajor = context.settings.versionMajor;
    h.versionMinor = context.settings.versionMinor;
    h.versionRevision = context.settings.versionRevision;
    return h;
}

ConversionListing listingOf(const RunContext& context)
{
    const RunSettings& s = context.settings;
    return ConversionListing(context.options.saveFormat, s.inBlFormat, s.outBlFormat, s.inXyDecimals,
                             s.outXyDecimals);
}

RunContext textOnlyRun(const RunContext& context)
{
    RunContext text = context;
    // Only SIMA and APA are changed to Space; every other format is kept.
    if (text.options.saveFormat == core::SaveFormat::Sima || text.options.saveFormat == core::SaveFormat::Apa)
        text.options.saveFormat = core::SaveFormat::Space;
    return text;
}

}  // namespace batch
