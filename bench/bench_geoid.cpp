// The geoid tool and the stand-in geoid program on one core: the input writer over 1,000,000 point
// lines (floor 1,000,000 lines/s), the model reader on a full-size 1801 x 1201 model (under 0.5 s) and
// the stand-in's interpolation with output over 1,000,000 input lines (floor 1,000,000 points/s).
#include "bench_files.h"

#include "core/shared_state.h"
#include "geoid/geoid_model.h"
#include "geoid/geoid_run.h"
#include "runtime/textfile.h"
#include "tools/height/geoid_input.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int64_t points = 1000000;

// Points spread over Japan, packed ddmmss.ssss, space-delimited: latitude, longitude, name.
const std::string& pointFile()
{
    // The lambda writes the file on the first call only. Both benchmarks reuse it, and it is never
    // removed.
    static const std::string path = [] {
        const std::string p = bench_files::scratchPath("geoid_points.txt");
        rt::TextFileWriter out(p, rt::TextFileWriter::Mode::Output);
        char line[96];
        for (int64_t k = 0; k < points; ++k) {
            // Latitude degrees cycle through 30..44 and longitude degrees through 130..144.
            const int lat = 30 + static_cast<int>(k % 15), lon = 130 + static_cast<int>(k % 15);
            // Minutes and seconds both stay within 0..59. For k = 61, this writes 310107.0061
            // 1310311.0793 P61.
            std::snprintf(line, sizeof line, "%d%02d%02d.%04d %d%02d%02d.%04d P%lld", lat, static_cast<int>(k % 60),
                          static_cast<int>(k * 7 % 60), static_cast<int>(k % 10000), lon, static_cast<int>(k * 3 % 60),
                          static_cast<int>(k * 11 % 60), static_cast<int>(k * 13 % 10000), static_cast<long long>(k));
            out.writeLine(line);
        }
        out.close();
        return p;
    }();
    return path;
}

// A model of the authority's size and header, with smooth values.
const std::string& fullModel()
{
    static const std::string path = [] {
        const std::string p = bench_files::scratchPath("geoid_model.asc");
        rt::TextFileWriter out(p, rt::TextFileWriter::Mode::Output);
        // The 1801 and 1201 in the header match the row and column counts of the loops below.
        out.writeLine("  20.00000 120.00000 0.016667 0.025000 1801 1201 1 ver2.2");
        std::string row;
        char value[16];
        for (int i = 0; i < 1801; ++i) {
            row.clear();
            for (int j = 0; j < 1201; ++j) {
                // Each value is 9 characters wide; for i = 1800 and j = 1200 it is 20 + 18 + 24 =
                // 62.0000.
                std::snprintf(value, sizeof value, "%9.4f", 20 + i * 0.01 + j * 0.02);
                row += value;
                // A line ends after every tenth value and after the last column. Each of the 1801
                // rows therefore takes 121 lines, 120 of ten values and one of a single value, for
                // 217,921 value lines in all.
                if (j % 10 == 9 || j == 1200) {
                    out.writeLine(row);
                    row.clear();
                }
            }
        }
        out.close();
        return p;
    }();
    return path;
}

void BM_writeGeoidInput(benchmark::State& state)
{
    core::BatchOptions options;
    const std::string temp = bench_files::scratchPath("geoid_temp");
    for (auto _ : state) {
        // writeGeoidInput returns the number of points it wrote, and anything short of the million
        // marks the run as an error.
        const int64_t written = tools::height::writeGeoidInput(pointFile(), temp, options, core::PackedDms);
        if (written != points) state.SkipWithError("points lost");
    }
    state.SetItemsProcessed(state.iterations() * points);
    // Only the work file is removed here; the point file stays for the other benchmarks.
    std::remove(temp.c_str());
}
BENCHMARK(BM_writeGeoidInput)->Unit(benchmark::kMillisecond);

void BM_GeoidModel_read(benchmark::State& state)
{
    // The model's bytes are read from disk once, so the timed loop measures parsing only.
    const std::string bytes = rt::readFileBytes(fullModel());
    for (auto _ : state) {
        geoid::GeoidModel model;
        std::string why;
        // On failure, why holds the reason, and it becomes the benchmark's error text.
        if (!model.read(bytes, why)) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(model.rows());
    }
}
BENCHMARK(BM_GeoidModel_read)->Unit(benchmark::kMillisecond);

// The whole program but the model's reading (measured above): interpolation and output per point.
void BM_appendGeoidLine(benchmark::State& state)
{
    // The result of read is not checked here; the model is only the input to the timed
    // interpolation.
    geoid::GeoidModel model;
    std::string why;
    model.read(rt::readFileBytes(fullModel()), why);
    const std::string temp = bench_files::scratchPath("geoid_in");
    // The geoid input is written once, outside the timed loop, from the same point file.
    tools::height::writeGeoidInput(pointFile(), temp, core::BatchOptions{}, core::PackedDms);
    const std::string output = bench_files::scratchPath("geoid_out");
    std::string line, out;
    for (auto _ : state) {
        rt::TextFileReader in(temp);
        rt::TextFileWriter writer(output, rt::TextFileWriter::Mode::Output);
        while (in.readLineRaw(line)) {
            out.clear();
            geoid::appendGeoidLine(out, line, model);
            // The CRLF ending is appended here, after appendGeoidLine has built the line's text.
            out += "\r\n";
            writer.writeRaw(out);
        }
        writer.close();
    }
    // The item count assumes one input line per point, which matches the million points
    // writeGeoidInput wrote.
    state.SetItemsProcessed(state.iterations() * points);
    std::remove(temp.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_appendGeoidLine)->Unit(benchmark::kMillisecond);

}  // namespace
