// Fuzz target: any bytes as the geoid program's result file, read as the geoid tool reads it back after
// a run, then put into the list: the average rows, every row taken back into the boxes, and the number
// after the last row. The first byte is the number of lines sent to the program, or (255) exactly the
// number of lines of the file. A file that is taken must hold that many lines, each ending in a height
// column that reads; the list gets its first 32,000; nothing of it may fail. Built only with
// -DTOLV_FUZZ=ON.
#include "runtime/textfile.h"
#include "tools/height/geoid_input.h"
#include "tools/height/geoid_output.h"

#include "scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

const std::string path = fuzz_support::scratchPath("result.txt");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!fuzz_support::writeScratchFile(path, file.data(), file.size())) return 0;
    int64_t lines = 0;
    {
        rt::TextFileReader in;
        in.openBytes(file);
        std::string line;
        while (in.readLineRaw(line)) ++lines;
    }
    const int64_t sent = data[0] == 255 ? lines : data[0];

    std::vector<std::string> rows;
    const std::optional<std::string> problem = tools::height::readGeoidOutput(path, sent, rows);
    if (problem) {
        require(!problem->empty());
        return 0;
    }
    require(lines == sent);
    require(static_cast<int64_t>(rows.size()) == std::min<int64_t>(lines, tools::height::geoidMaxRows));

    const auto average = tools::height::geoidAverageRows(rows);
    if (average) {
        require(average->first == std::string(67, '-'));
        require(average->second.starts_with(std::string(43, ' ') + "平均ジオイド高 = "));
    } else {
        require(rows.empty() || std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
                    return r.ends_with("999.0000");
                }));
    }
    for (const std::string& row : rows) (void)tools::height::geoidRowBoxes(row);
    const std::string next = tools::height::geoidNumberAfter(rows.empty() ? std::string_view() : rows.back());
    require(!next.empty());
    return 0;
}
