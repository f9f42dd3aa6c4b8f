// The format conversion over synthetic 1,000,000-line files: each run is formatConvFile from start to end
// (the counting pass, the reading pass and every write to the work file), on one core, with a view that
// only counts. The counter is input lines per second; the floor is 1,000,000 in each case:
// - xyTextToSima: "X Y name" text to SIMA;
// - simaCarried: a SIMA file of A01 records to SIMA, carried over;
// - packedToDecimal: packed latitudes and longitudes to DecimalDeg text.
#include "batch/format_conv.h"
#include "bench_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int64_t lineCount = 1'000'000;

using bench_files::scratchPath;

enum Case { xyTextToSima, simaCarried, packedToDecimal };

std::string inputFile(Case c)
{
    const std::string path = scratchPath(c == simaCarried ? "points.sim" : "points" + std::to_string(c) + ".txt");
    FILE* f = std::fopen(path.c_str(), "wb");
    for (int64_t i = 0; i < lineCount; ++i) {
        const double k = static_cast<double>(i % 100000);
        switch (c) {
        case xyTextToSima:
            std::fprintf(f, "%.3f %.3f P%lld\r\n", -12345.678 + 0.007 * k, 45678.901 - 0.013 * k,
                         static_cast<long long>(i));
            break;
        case simaCarried:
            std::fprintf(f, "A01,%lld,P%lld,%.3f,%.3f,12.5,\r\n", static_cast<long long>(i % 99999 + 1),
                         static_cast<long long>(i), -12345.678 + 0.007 * k, 45678.901 - 0.013 * k);
            break;
        case packedToDecimal:
            std::fprintf(f, "%d%02d%08.5f %d%02d%08.5f P%lld\r\n", 35, static_cast<int>(i % 60),
                         static_cast<double>(i % 60000) / 1000.0, 139, static_cast<int>((i / 60) % 60),
                         static_cast<double>((i * 7) % 60000) / 1000.0, static_cast<long long>(i));
            break;
        }
    }
    std::fclose(f);
    return path;
}

void BM_formatConvFile(benchmark::State& state)
{
    const Case c = static_cast<Case>(state.range(0));
    const std::string input = inputFile(c);
    core::BatchOptions options;
    options.conversionKind = core::ConversionKind::FormatConversion;
    options.saveFormat = c == packedToDecimal ? core::SaveFormat::Space : core::SaveFormat::Sima;
    options.formatDataKind = c == packedToDecimal ? core::FormatDataKind::Bl : core::FormatDataKind::Xy;
    batch::RunSettings settings;
    settings.outXyDecimals = 1;
    settings.inBlFormat = core::PackedDms;
    settings.outBlFormat = core::DecimalDeg;
    batch::RunContext context;
    context.options = options;
    context.settings = settings;
    context.inputPath = input;
    bench_files::runWholeFile(state, batch::formatConvFile, context, lineCount);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations() * lineCount),
                                                   benchmark::Counter::kIsRate);
    std::remove(input.c_str());
}
BENCHMARK(BM_formatConvFile)
    ->ArgName("case")
    ->Arg(xyTextToSima)
    ->Arg(simaCarried)
    ->Arg(packedToDecimal)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

