// Fuzz target: any bytes as the input of a file run, through the frame. The first two bytes choose the
// input kind (.txt, .sim, .apa), the delimiter, the columns, the notation (angle engines read by
// notation), the save format and side, and the naming; the third the engine: the test's shift engine (a
// cheap transform), one of the latitude/longitude engines (with or without plane coordinates, or to
// plane coordinates) or one of the plane-coordinate engines (datum change or crustal correction, with or
// without latitude and longitude, or back to latitude and longitude), with its direction, datum method or
// plane datum, output notation and a small grid or none. Every output line must be well formed: a listing row
// of the engine's layout and width, a SIMA record that is a header record, a point with six commas or a
// copied input record, an APA header, point line with its right check character, or end line; the counts
// must agree with the lines, and the rows marked "-9999." with the failed points. Built only with
// -DTOLV_FUZZ=ON.
#include "../tests/support/stub_file_engine.h"
#include "batch/apa.h"
#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/crust_xy2xy.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/datum_xy2xy.h"
#include "batch/file_engine.h"
#include "batch/lat_engines.h"
#include "batch/xy2bl_file.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/textfile.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The input goes through a file (the engines open their input by path); the output stays in memory.
const std::string stem = fuzz_support::scratchPath("input");

void require(bool ok)
{
    if (!ok) std::abort();
}

// The stub with a value reader by notation: angles are read, then the same shift applies.
class AngleShiftEngine : public testing_support::ShiftEngine {
public:
    AngleShiftEngine() : ShiftEngine(1, -1) {}
    batch::PointTextValues values() const override { return batch::PointTextValues::Angles; }
};

// The rows of a latitude/longitude engine's listing: the 16-byte name and its delimiter, then
// FullPair: twelve fields of 16, 16, 16, 16, 12 and 10 bytes a side; ShortPair: four of 16;
// FullSingle: six of 16, 16, 16, 16, 12 and 10; each followed by the delimiter.
enum class Rows { FullPair, ShortPair, FullSingle };

// The engines of the third byte beside the shift engine.
struct LatEngine {
    batch::FileEngine run;
    core::ConversionKind kind;
    core::CoordinateRoute route;
    size_t headerLines;
    Rows rows;
    bool threeParNote;   // a converted row may end in "3par" after its last delimiter
    bool listingOnly;    // a listing whatever the save format, with blanks for SIMA and APA
    bool readsSimaApa;   // ".sim" and ".apa" read as SIMA and APA, not as point text
};
const LatEngine datumBl2blxy{batch::datumBl2blxyFile, core::ConversionKind::DatumChange,
                             core::CoordinateRoute::BlToBlAndXy, 18, Rows::FullPair, true, false, true};
const LatEngine crustBl2blxy{batch::crustBl2blxyFile, core::ConversionKind::CrustalCorrection,
                             core::CoordinateRoute::BlToBlAndXy, 18, Rows::FullPair, false, false, true};
const LatEngine datumBl2bl{batch::datumBl2blFile, core::ConversionKind::DatumChange, core::CoordinateRoute::BlToBl,
                           batch::datumBl2blHeaderLineCount, Rows::ShortPair, true, true, false};
const LatEngine crustBl2bl{batch::crustBl2blFile, core::ConversionKind::CrustalCorrection,
                           core::CoordinateRoute::BlToBl, batch::crustBl2blHeaderLineCount, Rows::ShortPair, false,
                           true, false};
const LatEngine bl2xy{batch::bl2xyFile, core::ConversionKind::PlaneGeographic, core::CoordinateRoute::BlToBlAndXy,
                      batch::bl2xyHeaderLineCount, Rows::FullSingle, false, false, false};

const LatEngine datumXy2xy{batch::datumXy2xyFile, core::ConversionKind::DatumChange, core::CoordinateRoute::XyToXy,
                           batch::datumXy2xyHeaderLineCount, Rows::ShortPair, true, false, true};
const LatEngine datumXy2xyAndBl{batch::datumXy2xyAndBlFile, core::ConversionKind::DatumChange,
                                core::CoordinateRoute::XyToXyAndBl, batch::datumXy2xyAndBlHeaderLineCount,
                                Rows::FullPair, true, false, true};
const LatEngine crustXy2xyAndBl{batch::crustXy2xyAndBlFile, core::ConversionKind::CrustalCorrection,
                                core::CoordinateRoute::XyToXyAndBl, batch::crustXy2xyAndBlHeaderLineCount,
                                Rows::FullPair, false, false, true};
const LatEngine crustXy2xy{batch::crustXy2xyFile, core::ConversionKind::CrustalCorrection,
                           core::CoordinateRoute::XyToXy, batch::crustXy2xyHeaderLineCount, Rows::ShortPair, false,
                           false, true};
const LatEngine xy2bl{batch::xy2blFile, core::ConversionKind::PlaneGeographic, core::CoordinateRoute::XyToXyAndBl,
                      batch::xy2blHeaderLineCount, Rows::FullSingle, false, false, true};

// Bits 3-4 of the third byte both set (a datum method the other engines read as their first) choose the
// plane-coordinate group below; no seed of the other engines sets both.
bool planeGroup(uint8_t e) { return ((e >> 3) & 3) == 3; }

// The engine of bits 0-1 of the third byte and bit 7 of the first (otherwise the shift engine's reading
// and, with bits 2-5, part of the delimiter): 0 the shift engine; 1 the datum change, 2 the crustal
// correction, with plane coordinates or, with bit 7, without; 3 the projection to plane coordinates or,
// with bit 7, the datum change of plane coordinates (X, Y in and out). In the plane group: 0 and 3 the
// projection back to latitude and longitude (Tokyo, JGD2000) or, with bit 7, the datum change of plane
// coordinates with latitude and longitude; 1 the datum change of plane coordinates with latitude and
// longitude or, with bit 7, without; 2 the crustal correction of plane coordinates likewise.
const LatEngine* latEngineOf(uint8_t a, uint8_t e)
{
    const bool withoutXy = (a >> 7) != 0;
    if (planeGroup(e)) {
        switch (e & 3) {
        case 1: return withoutXy ? &datumXy2xy : &datumXy2xyAndBl;
        case 2: return withoutXy ? &crustXy2xy : &crustXy2xyAndBl;
        default: return withoutXy ? &datumXy2xyAndBl : &xy2bl;
        }
    }
    switch (e & 3) {
    case 1: return withoutXy ? &datumBl2bl : &datumBl2blxy;
    case 2: return withoutXy ? &crustBl2bl : &crustBl2blxy;
    case 3: return withoutXy ? &datumXy2xy : &bl2xy;
    default: return nullptr;
    }
}

// Byte offsets of the delimiters of a row, and the fields of which one holds "-9999." right-aligned
// exactly where the point failed: a computed latitude, or a scale (never "-9999." when projected).
struct RowShape {
    size_t delimiters[13];
    size_t delimiterCount;
    size_t failedFields[2];
    size_t failedFieldCount;
    size_t failedWidth;
};
RowShape rowShapeOf(Rows rows)
{
    static constexpr size_t full[] = {16, 16, 16, 16, 12, 10};
    RowShape shape{{16}, 1, {}, 0, 0};
    auto field = [&shape](size_t width) {
        shape.delimiters[shape.delimiterCount] = shape.delimiters[shape.delimiterCount - 1] + width + 1;
        ++shape.delimiterCount;
    };
    switch (rows) {
    case Rows::FullPair:
        for (int side = 0; side < 2; ++side)
            for (const size_t w : full) field(w);
        // either side's scale: a side the projection gives nothing for fails the point
        shape.failedFields[0] = shape.delimiters[5] + 1;
        shape.failedFields[1] = shape.delimiters[11] + 1;
        shape.failedFieldCount = 2;
        shape.failedWidth = 10;
        break;
    case Rows::ShortPair:
        for (int i = 0; i < 4; ++i) field(16);
        // the computed latitude
        shape.failedFields[0] = shape.delimiters[2] + 1;
        shape.failedFieldCount = 1;
        shape.failedWidth = 16;
        break;
    case Rows::FullSingle:
        for (const size_t w : full) field(w);
        // the scale
        shape.failedFields[0] = shape.delimiters[5] + 1;
        shape.failedFieldCount = 1;
        shape.failedWidth = 10;
        break;
    }
    return shape;
}

bool isFailedField(std::string_view line, size_t at, size_t width)
{
    if (at > line.size()) return false;
    const std::string_view field = line.substr(at, width);
    return field.size() == width && field.ends_with("-9999.") &&
           field.find_first_not_of(' ') == width - std::string_view("-9999.").size();
}

bool isFailedRow(std::string_view line, const RowShape& shape)
{
    for (size_t i = 0; i < shape.failedFieldCount; ++i)
        if (isFailedField(line, shape.failedFields[i], shape.failedWidth)) return true;
    return false;
}

// A grid of 4 x 4 nodes from 35°20' N, 139°00' E (cells 30" x 45"), shifts of about 11" and -11"; or
// none. The run reads the core's arrays as a load leaves them. The grid and its index are made again
// only when the choice changes: rebuilding the index's directory every execution would cost more than
// the run.
void setGrid(bool loaded)
{
    static int current = -1;
    if (current == static_cast<int>(loaded) && core::parCount == (loaded ? 16 : 0)) return;
    current = loaded;
    core::parCount = 0;
    if (loaded) {
        for (int lat3 = 0; lat3 < 4; ++lat3) {
            for (int lon3 = 0; lon3 < 4; ++lon3) {
                ++core::parCount;
                core::parMesh[core::parCount] = 53390000 + lat3 * 10 + lon3;
                core::parDB[core::parCount] = static_cast<float>(11.25 + lat3 * 0.125 - lon3 * 0.0625);
                core::parDL[core::parCount] = static_cast<float>(-11.5 + lat3 * 0.0625 + lon3 * 0.25);
            }
        }
    }
    core::rebuildParIndex();
}

// The lines of the input by the readers' rule, counted in memory.
int64_t linesOf(std::string_view bytes)
{
    rt::TextFileReader in;
    in.openBytes(bytes);
    std::string line;
    int64_t n = 0;
    while (in.readLineRaw(line)) ++n;
    return n;
}

int commas(std::string_view line)
{
    int n = 0;
    for (const char c : line) n += c == ',';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const uint8_t a = data[0], b = data[1], e = data[2];
    static const char* const extensions[] = {".txt", ".sim", ".apa", ".SIM"};
    const std::string inputPath = stem + extensions[a & 3];
    if (!fuzz_support::writeScratchFile(inputPath, data + 3, size - 3)) return 0;

    core::BatchOptions o;
    o.delimiter = static_cast<core::Delimiter>((a >> 2) % 3);
    const int columns[][3] = {{3, 1, 2}, {1, 2, 3}, {20, 19, 1}, {2, 3, 1}};
    o.nameColumn = columns[(a >> 4) & 3][0];
    o.xbColumn = columns[(a >> 4) & 3][1];
    o.ylColumn = columns[(a >> 4) & 3][2];
    o.saveFormat = static_cast<core::SaveFormat>(b % 5);
    o.saveSide = (b & 8) ? core::SaveSide::InputSide : core::SaveSide::OutputSide;
    o.serialNumbering = (b & 16) != 0;
    o.startNumber = (b & 32) ? 1.5 : 0;
    o.namePrefix = (b & 64) ? "K," : "";
    o.startRow = (a >> 6) & 1 ? 2 : 1;

    testing_support::RecordingView view;
    view.onPump = [] {};
    testing_support::FakeClock clock;
    clock.step = 0.25;
    testing_support::ShiftEngine plane(100, 200);
    AngleShiftEngine angles;
    batch::FileEngineSpec& engine = (a >> 7) ? static_cast<batch::FileEngineSpec&>(angles) : plane;

    // third byte: bits 0-1 the engine (latEngineOf), bit 2 chkInv, bits 3-4 the datum method (bit 3 the
    // plane datum of the projection, Tokyo when set; both set the plane group), bit 5 the small grid,
    // bits 6-7 the output notation
    const LatEngine* lat = latEngineOf(a, e);
    if (lat) {
        o.conversionKind = lat->kind;
        o.route = lat->route;
        o.inverse = (e & 4) != 0;
        o.datumMethod = static_cast<core::DatumMethod>(((e >> 3) & 3) % 3);
        o.planeDatum = (e & 8) ? core::PlaneDatum::Tokyo : core::PlaneDatum::Jgd2000;
        if (planeGroup(e)) {
            // the datum method: grid only in slot 0, else the grid then the 3 parameters when bit 5 loads
            // the grid, all by the 3 parameters when it does not; the plane datum by the slot
            o.datumMethod = (e & 3) == 0   ? core::DatumMethod::RegionalOnly
                            : (e & 32) != 0 ? core::DatumMethod::RegionalThen3Par
                                            : core::DatumMethod::All3Par;
            o.planeDatum = (e & 3) == 3 ? core::PlaneDatum::Jgd2000 : core::PlaneDatum::Tokyo;
        }
        static const bool ready = [] {
            core::fillEllipsoids();
            core::batchMode = 1;
            core::zoneOriginLat = 360000.;
            core::zoneOriginLon = 1395000.;
            return true;
        }();
        (void)ready;
        setGrid((e & 32) != 0);
    }

    batch::RunContext c;
    c.options = o;
    c.settings.zoneNo = 9;
    c.settings.inBlFormat = static_cast<int16_t>((b >> 5) & 3);
    c.settings.outBlFormat = static_cast<int16_t>((e >> 6) & 3);
    c.settings.inXyDecimals = static_cast<int16_t>(a & 3);
    c.settings.outXyDecimals = static_cast<int16_t>((b >> 2) & 3);
    c.inputPath = inputPath;
    // a local string: what an execution allocates it frees, or libFuzzer would search for leaks
    std::string out;
    rt::TextFileWriter writer;
    writer.openBytes(out);
    c.output = &writer;
    c.view = &view;
    c.clock = &clock;
    const batch::RunResult r = lat ? lat->run(c) : batch::runFileEngine(c, engine);
    require(r.end == batch::RunEnd::Finished);
    require(!writer.isOpen());
    require(r.lines == linesOf(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3)));
    require(r.failedPoints <= r.points && r.pointsLeftOut <= r.failedPoints);

    // every line of the output, each ended by CR LF
    require(out.empty() || out.ends_with("\r\n"));
    // the format written: the latitude/longitude-only engines write a blank-delimited listing for SIMA
    // and APA
    const core::SaveFormat format =
        lat && lat->listingOnly && (o.saveFormat == core::SaveFormat::Sima || o.saveFormat == core::SaveFormat::Apa)
            ? core::SaveFormat::Space
            : o.saveFormat;
    const bool copyThrough = format == core::SaveFormat::Sima && (!lat || lat->readsSimaApa) &&
                             batch::inputKindOf(inputPath) == batch::InputKind::Sima && !o.serialNumbering &&
                             o.namePrefix.empty();
    const RowShape shape = rowShapeOf(lat ? lat->rows : Rows::FullPair);
    int64_t failedRows = 0;
    int64_t rows = 0;
    size_t start = 0;
    bool first = true;
    size_t headerLeft = lat ? lat->headerLines : 0;
    while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        require(end != std::string::npos);
        const std::string_view line(out.data() + start, end - start);
        require(line.find('\n') == std::string_view::npos);
        switch (format) {
        case core::SaveFormat::Sima:
            if (line.starts_with("A01,") && commas(line) == 6 && line.ends_with(",,")) ++rows;
            else require(copyThrough || line.starts_with("Z00,") || line.starts_with("G00,") || line == "A00," ||
                         line == "A99,");
            break;
        case core::SaveFormat::Apa:
            if (first) {
                require(line.starts_with("A,02,"));
            } else if (line != "Z,&,") {
                require(line.starts_with("G,") && line.size() >= 3);
                const std::string_view body = line.substr(0, line.size() - 2);
                require(line.back() == ',' && line[line.size() - 2] == batch::apaCheckChar(body));
                ++rows;
            }
            break;
        default:
            if (lat) {
                // the header, then the row of the engine's layout; the datum change's note "3par" or
                // nothing after it, and nothing after a BL -> BL point that was not moved
                if (headerLeft > 0) {
                    --headerLeft;
                    break;
                }
                const char delimiter = batch::listingDelimiter(format);
                const size_t rowBytes = shape.delimiters[shape.delimiterCount - 1] + 1;
                const bool failed = isFailedRow(line, shape);
                require(line.size() == rowBytes ||
                        (lat->threeParNote && !(failed && lat->rows == Rows::ShortPair) &&
                         line.size() == rowBytes + 4 && line.ends_with("3par")));
                for (size_t i = 0; i < shape.delimiterCount; ++i) require(line[shape.delimiters[i]] == delimiter);
                // both computed values of a failed BL -> BL point
                if (lat->rows == Rows::ShortPair)
                    require(failed == isFailedField(line, shape.delimiters[3] + 1, 16));
                failedRows += failed;
                ++rows;
            } else if (!first) {
                // the 16-byte name, then four fields of 16 each followed by the delimiter
                require(line.size() == 16 + 1 + 4 * 17);
                ++rows;
            }
            break;
        }
        first = false;
        start = end + 2;
    }
    const bool simaOrApa = format == core::SaveFormat::Sima || format == core::SaveFormat::Apa;
    require(rows == r.points - (simaOrApa ? r.pointsLeftOut : 0));
    if (lat && !simaOrApa) require(headerLeft == 0 && failedRows == r.failedPoints);
    if (format == core::SaveFormat::Apa) require(out.ends_with("Z,&,\r\n"));
    if (format == core::SaveFormat::Sima && !copyThrough) require(out.ends_with("A99,\r\n"));
    return 0;
}
