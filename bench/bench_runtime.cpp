// The number masks sit in every file run's inner loop: one point writes about a dozen of them.
#include "runtime/format.h"
#include "runtime/readers.h"

#include <benchmark/benchmark.h>

namespace {

void BM_NumberMask_format(benchmark::State& state)
{
    static const rt::NumberMask mask("#####0.00000000");
    double v = 139.83333333333334;
    std::string out;
    for (auto _ : state) {
        out.clear();
        // The output is cleared each pass so that only appendTo is timed, not the growth of the
        // string.
        mask.appendTo(out, v);
        benchmark::DoNotOptimize(out.data());
        // The value moves by 1e-9 each pass, so the input is never a constant the compiler could
        // fold.
        v += 1e-9;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberMask_format);

void BM_numberText(benchmark::State& state)
{
    double v = 35.658333333333331;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt::numberText(v));
        v += 1e-9;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_numberText);

void BM_strictNumber(benchmark::State& state)
{
    // Uses a constant input with leading and trailing blanks to time the strict parse of a padded
    // number.
    for (auto _ : state) benchmark::DoNotOptimize(rt::strictNumber("  -12345.678 "));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_strictNumber);

}  // namespace
