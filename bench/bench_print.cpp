// The page plan of the point-list print on a full list (32,000 rows, maxListRows): at least 1,000,000
// lines a second.
#include "core/point_list_row.h"
#include "output/page_plan.h"

#include <benchmark/benchmark.h>

namespace {

void BM_printPointList(benchmark::State& state)
{
    output::PagePlanInput in;
    in.headerLines = 14;
    in.rows = core::maxListRows;
    in.rowsPerPage = 53;
    in.fontHeight = 3.10;
    in.fontSize = 8 * 25.4 / 72;
    in.firstLine = 15;
    in.pageHeight = 202.94;
    size_t lines = 0;
    for (auto _ : state) {
        const output::PagePlan plan = output::planPages(in);
        // every line's position, as the print takes it
        for (const output::PageRows& page : plan.pages)
            for (size_t line = 0; line < in.headerLines + page.rowCount; ++line) {
                double top = plan.lineTop(line);
                benchmark::DoNotOptimize(top);
            }
        lines += in.rows + plan.pages.size() * in.headerLines;
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_printPointList);

}  // namespace
