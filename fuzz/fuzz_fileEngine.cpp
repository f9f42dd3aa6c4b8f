// Fuzz target: any bytes as the input of a file run, through the frame with a cheap transform (the
// test's shift engine). The first two bytes choose the input kind (.txt, .sim, .apa), the delimiter, the
// columns, the notation (angle engines read by notation), the save format and side, and the naming. Every
// output line must be well formed: a listing row of the stub's width, a SIMA record that is a header
// record, a point with six commas or a copied input record, an APA header, point line with its right
// check character, or end line; the counts must agree with the lines. Built only with -DTOLV_FUZZ=ON.
#include "../tests/support/stub_file_engine.h"
#include "batch/apa.h"
#include "batch/file_engine.h"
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

int commas(std::string_view line)
{
    int n = 0;
    for (const char c : line) n += c == ',';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const uint8_t a = data[0], b = data[1];
    static const char* const extensions[] = {".txt", ".sim", ".apa", ".SIM"};
    const std::string inputPath = stem + extensions[a & 3];
    FILE* f = std::fopen(inputPath.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 2, 1, size - 2, f);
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

    batch::RunContext c;
    c.options = o;
    c.settings.inBlFormat = static_cast<int16_t>((b >> 5) & 3);
    c.inputPath = inputPath;
    rt::TextFileWriter writer(outputPath, rt::TextFileWriter::Mode::Output);
    c.output = &writer;
    c.view = &view;
    c.clock = &clock;
    const batch::RunResult r = batch::runFileEngine(c, engine);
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
            if (!first) {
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
    if (o.saveFormat == core::SaveFormat::Apa) require(out.ends_with("Z,&,\r\n"));
    if (o.saveFormat == core::SaveFormat::Sima && !copyThrough) require(out.ends_with("A99,\r\n"));
    std::remove(inputPath.c_str());
    return 0;
}
