// Fuzz target: any bytes as the lines of a SIMA file read into the coordinate geometry tool's list. A
// point record that reads must give a row whose fields are the number, name, X and Y texts of its
// record, and the row written back as a point record must read as the same row. Built only with
// -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for address and undefined-behaviour checks.
#include "core/text_fields.h"
#include "runtime/format.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"
#include "tools/cogo/coord_list_row.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

std::string rightIn16(const std::string& text)
{
    return text.size() >= 16 ? text.substr(0, 16) : std::string(16 - text.size(), ' ') + text;
}

void checkLine(std::string_view raw)
{
    const std::string line = rt::cp932ToUtf8(raw);
    const tools::cogo::SimaPointReading r = tools::cogo::readSimaPointRecord(line);
    if (!r.row) return;
    const std::string& row = *r.row;
    std::vector<std::string_view> fields;
    for (int k = 2; k <= 5; ++k) {
        const auto f = core::nthCommaField(line, k);
        require(f.has_value());
        fields.push_back(*f);
    }
    const std::string number = rt::formatNumber(rt::leadingNumber(fields[0]), "00000").substr(0, 5);
    const std::string name = tools::cogo::padToChars(fields[1], 16);
    const std::string x = rightIn16(rt::formatNumber(rt::leadingNumber(fields[2]), "0.00000000"));
    const std::string y = rightIn16(rt::formatNumber(rt::leadingNumber(fields[3]), "0.00000000"));
    require(row == number + "," + name + "," + x + "," + y);

    const std::vector<std::string> sima = tools::cogo::coordListSimaLines({row});
    require(sima.size() == 6);
    const tools::cogo::SimaPointReading again = tools::cogo::readSimaPointRecord(sima[4]);
    // a number text the row cut (or a sign) reads back as another number; a coordinate that rounds to
    // "-0.00000000" keeps its sign in the row but reads back as zero; the rest must come back
    const bool negativeZero = x.ends_with("-0.00000000") || y.ends_with("-0.00000000");
    if (again.row && !negativeZero && number.find_first_not_of("0123456789") == std::string::npos)
        require(*again.row == row);
    const tools::cogo::CoordListEntry e = tools::cogo::splitCoordListRow(row);
    require(e.name.size() <= name.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        checkLine(bytes.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
