// SIMA and APA points in the engines' inner loop: each benchmark runs over a synthetic file of 1,000,000
// lines held in memory, and counts lines per second.
#include "batch/apa.h"
#include "batch/sima.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kLines = 1000000;

struct Texts {
    std::string name, x, y;
};

// Names of several widths, some double-byte, and X and Y with three decimals around a zone's origin.
const std::vector<Texts>& points()
{
    static const std::vector<Texts> all = [] {
        const std::string kanji = rt::utf8ToCp932("境界");
        std::vector<Texts> v;
        v.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const long xmm = -123456789L + 7919L * i;
            const long ymm = 45678901L - 104729L * (i % 1000);
            auto mm = [](long v) {
                std::string t = v < 0 ? "-" : "";
                const long a = v < 0 ? -v : v;
                const std::string frac = std::to_string(a % 1000);
                return t + std::to_string(a / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
            };
            v.push_back({(i % 3 == 0 ? kanji : "P") + std::to_string(i), mm(xmm), mm(ymm)});
        }
        return v;
    }();
    return all;
}

// A written file of one point line per point.
template <typename AppendPoint>
std::string fileOf(AppendPoint appendPoint)
{
    std::string file;
    file.reserve(static_cast<size_t>(kLines) * 64);
    for (const Texts& t : points()) appendPoint(file, t);
    return file;
}

// Calls read(line) for every line of the in-memory file, the line end removed as the reader does.
template <typename Read>
void forEachLine(std::string_view file, Read read)
{
    const char* p = file.data();
    const char* end = p + file.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl ? nl : end;
        std::string_view line(p, static_cast<size_t>(stop - p));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        read(line);
        p = stop + 1;
    }
}

// Reads every line of the file as an engine does: the record kind, the positional split, and X and Y as
// strict numbers.
template <typename ReadPoint>
void readAllPoints(benchmark::State& state, std::string_view file, ReadPoint readPoint)
{
    for (auto _ : state) {
        double sum = 0;
        forEachLine(file, [&](std::string_view line) {
            if (const auto p = readPoint(line)) {
                const auto x = rt::tryStrictNumber(p->x);
                const auto y = rt::tryStrictNumber(p->y);
                if (x && y) sum += *x + *y + static_cast<double>(p->name.size());
            }
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SimaPoint(benchmark::State& state)
{
    static const std::string file = fileOf([](std::string& out, const Texts& t) {
        batch::appendSimaPoint(out, {"1", t.name, t.x, t.y, ""});
    });
    readAllPoints(state, file, [](std::string_view line) { return batch::readSimaPoint(line); });
}
BENCHMARK(BM_SimaPoint)->Unit(benchmark::kMillisecond);

void BM_ApaPoint(benchmark::State& state)
{
    static const std::string file = fileOf([](std::string& out, const Texts& t) {
        batch::appendApaPoint(out, {t.name, t.x, t.y});
    });
    readAllPoints(state, file, [](std::string_view line) { return batch::readApaPoint(line); });
}
BENCHMARK(BM_ApaPoint)->Unit(benchmark::kMillisecond);

// An APA point line written with its check character, into the buffer that goes to the file.
void BM_apaCheckChar(benchmark::State& state)
{
    const std::vector<Texts>& all = points();
    std::string out;
    out.reserve(static_cast<size_t>(kLines) * 48);
    for (auto _ : state) {
        out.clear();
        for (const Texts& t : all) batch::appendApaPoint(out, {t.name, t.x, t.y});
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_apaCheckChar)->Unit(benchmark::kMillisecond);

}  // namespace
