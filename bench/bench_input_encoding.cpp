// The file engines over point files whose names are Japanese: 1,000,000 lines "X Y name" with a
// double-byte name on every line ("基準点" and the line number), run through the format conversion from
// start to end (the counting pass, the reading pass, the SIMA written to a work file), on one core.
// - cp932: the file in CP932, as surveyors' files mostly are; it must cost what it cost before the
//   readers learnt UTF-8 (the judgement at the first line, then one test a line);
// - utf8Marked: the same points in UTF-8 behind a byte-order mark: every non-ASCII line is turned into
//   CP932 as it is read;
// - utf8Late: points named in ASCII ("P" and the line number) but for the last five, named in UTF-8
//   without the mark: the ASCII lines are handed over while the judgement waits for the first of those;
// - cp932First: points named in ASCII but for the first, named in CP932: the judgement reads ahead across
//   the whole file for more names beyond ASCII, once for each pass.
// The counter is input lines per second.
#include "batch/format_conv.h"
#include "bench_files.h"
#include "runtime/sjis.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int64_t lineCount = 1'000'000;

enum Case { cp932, utf8Marked, utf8Late, cp932First };

std::string inputFile(Case c)
{
    const std::string path = bench_files::scratchPath("named" + std::to_string(c) + ".txt");
    const std::string name = c == cp932 || c == cp932First ? rt::utf8ToCp932("基準点") : std::string("基準点");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (c == utf8Marked) std::fputs("\xEF\xBB\xBF", f);
    for (int64_t i = 0; i < lineCount; ++i) {
        const double k = static_cast<double>(i % 100000);
        const bool asciiName = (c == utf8Late && i < lineCount - 5) || (c == cp932First && i > 0);
        const char* lineName = asciiName ? "P" : name.c_str();
        std::fprintf(f, "%.3f %.3f %s%lld\r\n", -12345.678 + 0.007 * k, 45678.901 - 0.013 * k, lineName,
                     static_cast<long long>(i));
    }
    std::fclose(f);
    return path;
}

void BM_namedInputToSima(benchmark::State& state)
{
    const std::string input = inputFile(static_cast<Case>(state.range(0)));
    batch::RunContext context;
    context.options.conversionKind = core::ConversionKind::FormatConversion;
    context.options.saveFormat = core::SaveFormat::Sima;
    context.options.formatDataKind = core::FormatDataKind::Xy;
    context.settings.outXyDecimals = 1;
    context.inputPath = input;
    bench_files::runWholeFile(state, batch::formatConvFile, context, lineCount);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations() * lineCount),
                                                   benchmark::Counter::kIsRate);
    std::remove(input.c_str());
}
BENCHMARK(BM_namedInputToSima)
    ->ArgName("utf8")
    ->Arg(cp932)
    ->Arg(utf8Marked)
    ->Arg(utf8Late)
    ->Arg(cp932First)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
