// Fuzz target: a point text file read through an extraction pattern. The first eight bytes choose the
// delimiter, the three columns (also outside 1 to 20, which the column check refuses but the reader must
// survive), the start row, the class of the first character, one exclusion character and the notation
// (or X and Y); the rest is the file. Every point read must carry values the angle routines hold and a
// name that lies inside its line. Built only with -DTOLV_FUZZ=ON (clang, libFuzzer); run with
// -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "support/quiet_platform.h"
#include "batch/point_text.h"
#include "core/angles.h"
#include "platform/platform.h"
#include "runtime/sjis.h"

#include "scratch_folder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

testing_support::QuietPlatform quiet;
const std::string path = fuzz_support::scratchPath("points.txt");
constexpr size_t patternBytes = 8;

void require(bool condition)
{
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < patternBytes) return 0;
    platform::install(&quiet);

    core::BatchOptions o;
    o.delimiter = static_cast<core::Delimiter>(data[0] % 3);
    o.nameColumn = data[1] % 23 - 1;  // -1 to 21
    o.xbColumn = data[2] % 23 - 1;
    o.ylColumn = data[3] % 23 - 1;
    o.startRow = data[4] / 8.0;  // 0 to 31.875, halves and eighths included
    o.leadCharClass = static_cast<core::LeadCharClass>(data[5] % 3);
    const char excluded = static_cast<char>(data[6]);
    o.excludeChars = {rt::cp932ToUtf8(std::string_view(&excluded, 1)), "", "", "", ""};
    const int16_t format = static_cast<int16_t>(data[7] % 5);  // 4: X and Y
    const batch::PointTextValues values = format == 4 ? batch::PointTextValues::PlaneXy : batch::PointTextValues::Angles;

    if (!fuzz_support::writeScratchFile(path, data + patternBytes, size - patternBytes)) return 0;

    const bool valid = batch::checkPatternColumns(o);
    require(valid == batch::PointTextFile::columnsValid(o));
    batch::PointTextFile file(o, values, format == 4 ? core::PackedDms : format);
    file.open(path);
    batch::PointTextPoint p;
    uint64_t lines = 0;
    while (file.nextLine()) {
        ++lines;
        require(file.lineNumber() == lines);
        const std::string_view line = file.line();
        if (!file.readLine(line, file.lineNumber(), p)) continue;
        require(p.name.empty() || (p.name.data() >= line.data() && p.name.data() + p.name.size() <= line.data() + line.size()));
        require(std::isfinite(p.first) && std::isfinite(p.second));
        if (values == batch::PointTextValues::Angles) {
            require(core::packedFitsDegrees(p.first) && core::packedFitsDegrees(p.second));
            require(std::fabs(p.firstDegrees) < 32768 && std::fabs(p.secondDegrees) < 32768);
            // the sign of the packed value is the sign of the degrees
            require(!(p.first > 0 && p.firstDegrees < 0) && !(p.first < 0 && p.firstDegrees > 0));
        }
    }
    file.close();
    return 0;
}
