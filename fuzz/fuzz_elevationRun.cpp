// Fuzz target: the elevation tool's file run over bytes read as a SIMA file and as a text file, on a
// small elevation grid built in memory. Input and work files are bytes in memory (the run's readers and
// writers take them as they take files), so an execution costs no file system work. Every report row the run writes must be a row of the list's
// layout, the list must hold at most its 32,000 rows, and at most one message may come a run. Built only with
// -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for address and undefined-behaviour
// checks.
#include "support/elevation_grid.h"
#include "support/quiet_platform.h"
#include "platform/platform.h"
#include "runtime/textfile.h"
#include "tools/height/elevation_run.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

class CountingPlatform : public testing_support::QuietPlatform {
public:
    platform::MsgResult messageBox(const std::string&, platform::MsgButtons, platform::MsgIcon,
                                   const std::string&) override
    {
        ++boxes;
        return platform::MsgResult::Ok;
    }
    int boxes = 0;
};

CountingPlatform quiet;

void require(bool condition)
{
    if (!condition) __builtin_trap();
}

class CheckingList : public tools::height::ElevationRunView {
public:
    size_t listCount() const override { return rows; }
    void appendRow(const tools::height::ElevationListRow& row) override
    {
        require(rows < tools::height::elevationMaxListRows);
        const std::string t = row.listText();
        require(t.size() == (row.converted ? 68u : 60u));
        ++rows;
    }
    void yield() override {}
    size_t rows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        testing_support::fillElevationGrid(0.5, 1.0 / 64, 1.0 / 128);
        return true;
    }();
    (void)ready;
    platform::install(&quiet);
    const std::vector<std::string> header(12, "h");
    static rt::TextFileReader input;
    static rt::TextFileWriter temp, temp2;
    static std::string simaOut, report;
    for (const bool simaInput : {true, false}) {
        input.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        simaOut.clear();
        report.clear();
        temp.openBytes(simaOut);
        temp2.openBytes(report);
        CheckingList list;
        quiet.boxes = 0;
        const tools::height::ElevationRunResult r = tools::height::runElevation(input, simaInput, temp, temp2, header, 9, list);
        require(r.simaInput == simaInput);
        require(list.rows == static_cast<size_t>(r.points) || list.rows == tools::height::elevationMaxListRows);
        // every report line after the header is a 68-byte row
        size_t lines = 0;
        for (size_t at = 0, end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2, ++lines)
            if (lines >= 12) require(end - at == 68);
        require(lines == 12 + static_cast<size_t>(r.points));
        // the footpoint warning of absurd coordinates comes once a run at most
        require(quiet.boxes <= 1);
    }
    return 0;
}
