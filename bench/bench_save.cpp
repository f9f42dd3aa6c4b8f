// The save of the point list: the writer over 32,000 FullPair rows (the most the list holds), in each of
// the five formats, into memory. Counts rows per second; the floor is 1,000,000.
#include "core/point_list_row.h"
#include "output/point_list_report.h"
#include "support/quiet_platform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Rows as the list holds them: names of several widths, a third with double-byte characters, every
// fifth converted by the 3-parameter shift.
const std::vector<std::string>& rows()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        v.reserve(core::maxListRows);
        for (int i = 0; i < core::maxListRows; ++i) {
            const std::string name = (i % 3 == 0 ? "境界点" : "P") + std::to_string(i);
            const std::string x = std::to_string(-12345 - i) + ".678";
            const std::string y = std::to_string(23456 + i % 1000) + ".789";
            const std::vector<std::string> values = {x, y, "353015.12345", "1394530.54321", "+00123.456", "0.99990123",
                                                     x, y, "353026.77777", "1394518.11111", "+00123.450", "0.99990120"};
            v.push_back(core::pointListRow(name, values, core::RowLayout::FullPair, i % 5 == 0 ? "3par" : ""));
        }
        return v;
    }();
    return all;
}

void BM_savePointList(benchmark::State& state)
{
    testing_support::QuietPlatform quiet;
    platform::Platform* previous = platform::install(&quiet);
    const std::vector<std::string>& list = rows();
    output::PointListHeader header;
    header.format = static_cast<core::SaveFormat>(state.range(0));
    std::string out;
    out.reserve(list.size() * 260);
    for (auto _ : state) {
        output::PointListWriter writer(header, core::SaveSide::OutputSide, output::ReportForm::Save);
        out.clear();
        writer.appendHead(out);
        for (size_t i = 0; i < list.size(); ++i) writer.appendRow(out, list[i], i);
        writer.appendEnd(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
    platform::install(previous);
}
// Space, Comma, Tab, SIMA, APA
BENCHMARK(BM_savePointList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
