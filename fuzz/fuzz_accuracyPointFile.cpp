// Fuzz target: any bytes as the accuracy table's point file. The first byte chooses the kind (text with
// a blank, a comma or a tab, SIMA, APA) and the decimals, the second the three columns; the rest is the
// file. Every row must end in a blank, X in 16, a blank and Y in 16, after a name of at most 16 CP932 bytes, and the
// count stays within the limit. Built only with -DTOLV_FUZZ=ON (clang, libFuzzer); run with
// -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "runtime/sjis.h"
#include "tools/accuracy/accuracy_reader.h"

#include "scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string stem = fuzz_support::scratchPath("points");

void require(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t mode = size > 0 ? data[0] : 0;
    const uint8_t columns = size > 1 ? data[1] : 0;
    static const char* const endings[5] = {".txt", ".csv", ".tab", ".sim", ".APA"};
    const int kind = mode % 5;
    const std::string path = stem + endings[kind];
    const size_t head = std::min<size_t>(size, 2);
    if (!fuzz_support::writeScratchFile(path, data + head, size - head)) return 0;

    core::BatchOptions o;
    o.delimiter = kind == 1 ? core::Delimiter::Comma : kind == 2 ? core::Delimiter::Tab : core::Delimiter::Space;
    // three different columns from 1 to 20
    o.nameColumn = 1 + columns % 20;
    o.xbColumn = 1 + (o.nameColumn + (columns >> 5) % 19) % 20;
    o.ylColumn = 1;
    while (o.ylColumn == o.nameColumn || o.ylColumn == o.xbColumn) ++o.ylColumn;
    int64_t rows = 0;
    const int64_t n = tools::accuracy::readAccuracyInput(path, o, (mode >> 3) % 4,
                                               {nullptr, nullptr, nullptr,
                                                [&](const std::string& row) {
                                                    ++rows;
                                                    // the window takes X and Y from the row's end
                                                    require(row.size() >= 50);
                                                    const size_t end = row.size();
                                                    require(row[end - 17] == ' ' && row[end - 34] == ' ');
                                                },
                                                [] {}});
    require(n == rows && n <= tools::accuracy::maxAccuracyPoints);
    return 0;
}
