// The conversion listing's rows: every point of a text run writes one 14-field row (two sides of
// latitude, longitude, X, Y, bearing and scale), so a million-line file writes a million rows.
#include "batch/listing.h"
#include "core/shared_state.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int rowsPerRun = 1'000'000;
// The text writer's buffer: rows gather in memory and are handed on in blocks of this size.
constexpr size_t blockBytes = 64 * 1024;

// Args: the save format and the angle notation of both sides.
void BM_ConversionListing(benchmark::State& state)
{
    const auto format = static_cast<core::SaveFormat>(state.range(0));
    const auto notation = static_cast<int16_t>(state.range(1));
    const batch::ConversionListing listing(format, notation, notation, core::Places3, core::Places3);
    const std::array<std::string, 4> names = {"KJ-001", "BM12", "\x93\x8c\x8b\x9e\x8e\x73\x93\x8c\x8b\x9e", "T,10"};
    const std::array<std::string, 4> bearings = {"+01234.567", "-00012.001", "+00005.120", "-01547.999"};
    std::string block;
    block.reserve(blockBytes + 512);
    size_t written = 0;
    for (auto _ : state) {
        for (int i = 0; i < rowsPerRun; ++i) {
            const double step = i * 1e-5;
            const batch::ListingSide input{353015.12345 + step, 1394512.54321 - step, -12345.6785 + i * 0.37,
                                           23456.7891 - i * 0.29, bearings[i & 3], "0.99990000"};
            const batch::ListingSide output{353025.12345 + step, 1394500.54321 - step, -12000.0014 + i * 0.37,
                                            23000.0025 - i * 0.29, bearings[(i + 1) & 3], "1.00001234"};
            if ((i & 63) == 63)
                listing.appendFailedRow(block, names[i & 3], input);
            else
                listing.appendRow(block, names[i & 3], input, output, (i & 7) == 0 ? "3par" : "");
            block += "\r\n";
            if (block.size() >= blockBytes) {
                written += block.size();
                benchmark::DoNotOptimize(block.data());
                block.clear();
            }
        }
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * rowsPerRun);
}
BENCHMARK(BM_ConversionListing)
    ->Args({static_cast<int>(core::SaveFormat::Space), core::PackedDms})
    ->Args({static_cast<int>(core::SaveFormat::Comma), core::DecimalDeg})
    ->Args({static_cast<int>(core::SaveFormat::Tab), core::DashedDms})
    ->Unit(benchmark::kMillisecond);

}  // namespace
