// Fuzz target: any bytes as the input of a format conversion. The first two bytes choose the input kind
// (.txt, .sim, .apa, .SIM), the output format, the data kind, the notations, the decimals, the columns
// and the naming; the rest is the input. The engine runs into a scratch file. Nothing may crash, the run
// must finish and close its output, and the output, read back, holds no more points than the input has
// lines. Built only with -DTOLV_FUZZ=ON.
#include "../tests/support/stub_file_engine.h"
#include "batch/format_conv.h"
#include "batch/file_engine.h"
#include "batch/sima.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const std::string stem = fuzz_support::scratchPath("points");
const std::string outputPath = stem + ".out";

void require(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const uint8_t a = data[0], b = data[1];
    static const char* const extensions[] = {".txt", ".sim", ".apa", ".SIM"};
    const std::string inputPath = stem + extensions[a & 3];
    if (!fuzz_support::writeScratchFile(inputPath, data + 2, size - 2)) return 0;

    core::BatchOptions o;
    o.conversionKind = core::ConversionKind::FormatConversion;
    o.saveFormat = static_cast<core::SaveFormat>(b % 5);
    o.formatDataKind = (a & 4) ? core::FormatDataKind::Bl : core::FormatDataKind::Xy;
    o.delimiter = static_cast<core::Delimiter>((a >> 3) % 3);
    const int columns[][3] = {{3, 1, 2}, {3, 4, 5}, {20, 19, 1}, {2, 3, 4}};
    o.nameColumn = columns[(a >> 5) & 3][0];
    o.xbColumn = columns[(a >> 5) & 3][1];
    o.ylColumn = columns[(a >> 5) & 3][2];
    o.serialNumbering = (b & 8) != 0;
    o.startNumber = (b & 16) ? 1.5 : 0;
    o.namePrefix = (b & 32) ? "K," : "";
    o.startRow = (a >> 7) ? 3 : 1;

    testing_support::RecordingView view;
    testing_support::FakeClock clock;
    batch::RunContext c;
    c.options = o;
    c.settings.outXyDecimals = static_cast<int16_t>((b >> 6) & 3);
    c.settings.inBlFormat = static_cast<int16_t>((b >> 6) & 3);
    c.settings.outBlFormat = static_cast<int16_t>(((b >> 6) + (a >> 1)) & 3);
    c.inputPath = inputPath;
    rt::TextFileWriter writer(outputPath, rt::TextFileWriter::Mode::Output);
    c.output = &writer;
    c.view = &view;
    c.clock = &clock;
    const batch::RunResult r = batch::formatConvFile(c);
    require(r.end == batch::RunEnd::Finished);
    require(!writer.isOpen());
    const int64_t lines = batch::countInputLines(inputPath);
    require(r.lines == lines);
    require(r.points <= lines);

    // the points of the output read back: SIMA point records, APA point lines, or text lines
    const std::string out = rt::readFileBytes(outputPath);
    require(out.empty() || out.ends_with("\r\n"));
    int64_t points = 0;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        require(end != std::string::npos);
        const std::string_view line(out.data() + start, end - start);
        switch (o.saveFormat) {
        case core::SaveFormat::Sima: points += line.starts_with(batch::simaPointPrefix); break;
        case core::SaveFormat::Apa: points += line.starts_with("G,"); break;
        default: ++points; break;
        }
        start = end + 2;
    }
    require(points <= lines);
    return 0;
}
