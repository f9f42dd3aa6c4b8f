// Fuzz target: any bytes as the input of a file run, through the frame. The first two bytes choose the
// input kind (.txt, .sim, .apa), the delimiter, the columns, the notation (angle engines read by
// notation), the save format and side, and the naming; the third the engine: the test's shift engine (a
// cheap transform), one of the latitude/longitude engines or the plane datum change (datumXy2xyFile), with
// its direction, datum method, output notation and a small grid or none. Every output line must be well
// formed: a listing row of the engine's width, a SIMA record that is a header record, a point with six
// commas or a copied input record, an APA header, point line with its right check character, or end
// line; the counts must agree with the lines. Built only with -DTOLV_FUZZ=ON.
#include "../tests/support/stub_file_engine.h"
#include "batch/apa.h"
#include "batch/datum_xy2xy.h"
#include "batch/file_engine.h"
#include "batch/lat_engines.h"
#include "core/ellipsoid.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
const std::string stem = folder + "/tolv_fuzz_engine_" + std::to_string(::getpid());
const std::string outputPath = stem + ".out";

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

// The engines of the third byte beside the shift engine.
struct LatEngine {
    batch::FileEngine run;
    core::ConversionKind kind;
    core::CoordinateRoute route;
    size_t headerLines;
    bool rowEndsWithDelimiter;
    size_t rowBytes;  // the 16-byte name and the value fields, each followed by the delimiter
};
const LatEngine latEngines[] = {
    {batch::datumBl2blxyFile, core::ConversionKind::DatumChange, core::CoordinateRoute::BlToBlAndXy, 18, false,
     16 + 1 + 2 * (16 + 16 + 16 + 16 + 12 + 10 + 6)},
    {batch::crustBl2blxyFile, core::ConversionKind::CrustalCorrection, core::CoordinateRoute::BlToBlAndXy, 18, true,
     16 + 1 + 2 * (16 + 16 + 16 + 16 + 12 + 10 + 6)},
    {batch::datumXy2xyFile, core::ConversionKind::DatumChange, core::CoordinateRoute::XyToXy, 17, false,
     16 + 1 + 4 * 17},
};
constexpr size_t latEngineCount = sizeof latEngines / sizeof latEngines[0];

// A grid of 4 x 4 nodes from 35°20' N, 139°00' E (cells 30" x 45"), shifts of about 11" and -11"; or
// none. The run reads the core's arrays as a load leaves them.
void setGrid(bool loaded)
{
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
    FILE* f = std::fopen(inputPath.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 3, 1, size - 3, f);
    std::fclose(f);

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

    // third byte: bits 0-1 the engine (0 the shift engine, else latEngines), bit 2 chkInv, bits 3-4 the
    // datum method, bit 5 the small grid, bits 6-7 the output notation
    const size_t engineIndex = e & 3;
    const LatEngine* lat = engineIndex >= 1 && engineIndex <= latEngineCount ? &latEngines[engineIndex - 1] : nullptr;
    if (lat) {
        o.conversionKind = lat->kind;
        o.route = lat->route;
        o.inverse = (e & 4) != 0;
        o.datumMethod = static_cast<core::DatumMethod>(((e >> 3) & 3) % 3);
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
    rt::TextFileWriter writer(outputPath, rt::TextFileWriter::Mode::Output);
    c.output = &writer;
    c.view = &view;
    c.clock = &clock;
    const batch::RunResult r = lat ? lat->run(c) : batch::runFileEngine(c, engine);
    require(r.end == batch::RunEnd::Finished);
    require(!writer.isOpen());
    require(r.lines == batch::countInputLines(inputPath));
    require(r.failedPoints <= r.points && r.pointsLeftOut <= r.failedPoints);

    // every line of the output, each ended by CR LF
    const std::string out = rt::readFileBytes(outputPath);
    require(out.empty() || out.ends_with("\r\n"));
    const bool copyThrough = o.saveFormat == core::SaveFormat::Sima &&
                             batch::inputKindOf(inputPath) == batch::InputKind::Sima && !o.serialNumbering &&
                             o.namePrefix.empty();
    int64_t rows = 0;
    size_t start = 0;
    bool first = true;
    size_t headerLeft = lat ? lat->headerLines : 0;
    while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        require(end != std::string::npos);
        const std::string_view line(out.data() + start, end - start);
        require(line.find('\n') == std::string_view::npos);
        switch (o.saveFormat) {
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
                // the header, then the 16-byte name and the engine's fields (twelve of 16, 16, 16, 16, 12 and
                // 10 bytes, or four of 16), each followed by the delimiter; the datum change's note "3par" or
                // nothing after them
                if (headerLeft > 0) {
                    --headerLeft;
                    break;
                }
                const char delimiter = batch::listingDelimiter(o.saveFormat);
                const size_t rowBytes = lat->rowBytes;
                require(line.size() == rowBytes || (!lat->rowEndsWithDelimiter && line.size() == rowBytes + 4 &&
                                                    line.ends_with("3par")));
                require(line[rowBytes - 1] == delimiter && line[16] == delimiter);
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
    const bool simaOrApa = o.saveFormat == core::SaveFormat::Sima || o.saveFormat == core::SaveFormat::Apa;
    require(rows == r.points - (simaOrApa ? r.pointsLeftOut : 0));
    if (lat && !simaOrApa) require(headerLeft == 0);
    if (o.saveFormat == core::SaveFormat::Apa) require(out.ends_with("Z,&,\r\n"));
    if (o.saveFormat == core::SaveFormat::Sima && !copyThrough) require(out.ends_with("A99,\r\n"));
    std::remove(inputPath.c_str());
    return 0;
}
