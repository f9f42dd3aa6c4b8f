// Fuzz target: any bytes as the pattern store "ptn.dat", read line by line as start-up reads it (CP932
// to UTF-8). Every record must give its fields and its listed name without failing, the column check an
// answer, and the record written back from the fields must read as the same pattern: well formed, the
// same delimiter, class, columns and exclusions (without their blanks) and its name without blanks or
// "*". Built only with -DTOLV_FUZZ=ON.
#include "mainwindow/data/pattern_record.h"
#include "runtime/textfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

bool hasBlank(std::string_view text)
{
    return text.find(' ') != std::string_view::npos || text.find("\u3000") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rt::TextFileReader in;
    in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string record;
    while (in.readLine(record)) {
        const mainwindow::PatternFields fields = mainwindow::parsePatternRecord(record);
        require(fields.delimiter >= 0 && fields.delimiter <= 2);
        require(fields.leadCharClass >= 0 && fields.leadCharClass <= 2);
        const std::string name = mainwindow::patternName(record);
        require(record.ends_with(name));
        const int bad = mainwindow::firstBadColumn({fields.columns[0], fields.columns[1], fields.columns[2]});
        require(bad >= -1 && bad <= 2);
        (void)mainwindow::patternBoxNumber(fields.columns[3]);

        // written back and read again
        const std::string written = mainwindow::makePatternRecord(fields, name);
        const mainwindow::PatternFields again = mainwindow::parsePatternRecord(written);
        require(again.wellFormed);
        require(again.delimiter == fields.delimiter && again.leadCharClass == fields.leadCharClass);
        for (size_t i = 0; i < fields.columns.size(); ++i) {
            require(!hasBlank(again.columns[i]));
            if (!hasBlank(fields.columns[i])) require(again.columns[i] == fields.columns[i]);
        }
        for (size_t i = 0; i < fields.exclude.size(); ++i) {
            require(!hasBlank(again.exclude[i]) && again.exclude[i] != "*");
            if (!hasBlank(fields.exclude[i])) require(again.exclude[i] == fields.exclude[i]);
        }
        const std::string listed = mainwindow::patternName(written);
        require(!hasBlank(listed) && listed.find('*') == std::string::npos);
        require(mainwindow::makePatternRecord(again, listed) == written);
    }
    return 0;
}
