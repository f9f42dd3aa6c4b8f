/*
 * Builds synthetic grid parameter files in memory together with the records as the loader must
 * read them. generateParFile takes its cells from the area of the options (cell k in code order)
 * or from a sorted, deduplicated list of codes, gives each a constant, linear or smooth value pair
 * and skips omitted cells. One mt19937 seeded from the options then inserts the repeats and
 * shuffles, so a seed reproduces the same file. Each record's values are written with five
 * decimals and read back with strtof from the same text.
 */
#include "support/parfile_generator.h"

#include "core/grid.h"
#include "runtime/sjis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {

namespace {
// A first-order mesh holds 8 x 8 second-order meshes of 10 x 10 third-order cells.
constexpr int cellsPerFirstOrder = 80 * 80;

struct Cell {
    int lat1, lon1, lat2, lon2, lat3, lon3;
};

// Example: k = 6543 with first mesh 52/36 and 8 columns gives firstOrder 1 and r 143, so lat1 52,
// lon1 37, lat2 0, lon2 1, lat3 4, lon3 3, the code 52370143.
Cell cellOf(const ParFileOptions& o, int32_t k)
{
    const int32_t firstOrder = k / cellsPerFirstOrder;
    int32_t r = k % cellsPerFirstOrder;
    Cell c;
    c.lat1 = o.firstLat1 + firstOrder / o.firstOrderColumns;
    c.lon1 = o.firstLon1 + firstOrder % o.firstOrderColumns;
    // code order inside a first-order mesh: lat2, lon2, lat3, lon3
    c.lat2 = r / 800;
    r %= 800;
    c.lon2 = r / 100;
    r %= 100;
    c.lat3 = r / 10;
    c.lon3 = r % 10;
    return c;
}

// Splits an 8-digit code back into its digits: 52370143 gives 52, 37, 0, 1, 4, 3.
Cell cellOfMesh(int32_t mesh)
{
    return Cell{mesh / 1000000, mesh / 10000 % 100, mesh / 1000 % 10, mesh / 100 % 10, mesh / 10 % 10, mesh % 10};
}

int32_t meshOf(const Cell& c)
{
    return (c.lat1 * 100 + c.lon1) * 10000 + (c.lat2 * 10 + c.lon2) * 100 + c.lat3 * 10 + c.lon3;
}

// "%d%10.5f%10.5f" and the single-precision values the loader reads from it.
void appendRecord(std::string& out, std::vector<core::ParRecord>& records, int32_t mesh, double v1, double v2)
{
    // Formatting to five decimals first and then padding to 10 characters puts the record's text
    // and its returned values on the same rounding, e.g. 12.797991 becomes "  12.79799" and the
    // float of "12.79799".
    char text[64];
    char a[24], b[24];
    std::snprintf(a, sizeof a, "%.5f", v1);
    std::snprintf(b, sizeof b, "%.5f", v2);
    const int n = std::snprintf(text, sizeof text, "%d%10s%10s\r\n", mesh, a, b);
    out.append(text, static_cast<size_t>(n));
    records.push_back(core::ParRecord{mesh, std::strtof(a, nullptr), std::strtof(b, nullptr)});
}
}  // namespace

std::pair<double, double> linearGridValue(const ParFileOptions& o, double B, double L)
{
    // B * 120 counts 30" rows from the equator and L - 100 times 80 counts 45" columns from 100 E;
    // subtracting the area's first mesh gives the R and C of the linear branch, fractional between
    // nodes. At B = 52 / 1.5 and L = 136 with first mesh 52/36 both are 0, so the result is the
    // two bases.
    const double R = B * 120 - o.firstLat1 * 80;
    const double C = (L - 100) * 80 - o.firstLon1 * 80;
    return {o.linearBase1 + R / 32 + C / 16, o.linearBase2 - R / 16 + C / 32};
}

int32_t generatedMesh(const ParFileOptions& options, int32_t k) { return meshOf(cellOf(options, k)); }

std::vector<int32_t> meshBlockAround(double B, double L, int halfCells)
{
    std::vector<int32_t> out;
    for (int r = -halfCells; r <= halfCells; ++r)
        for (int c = -halfCells; c <= halfCells; ++c)
            out.push_back(core::LatLon2MeshCode(B + r * 30.0 / 3600, L + c * 45.0 / 3600).mesh);
    return out;
}

GeneratedParFile generateParFile(const ParFileOptions& o)
{
    struct Raw {
        int32_t mesh;
        double v1, v2;
    };
    // A copy, sorted and deduplicated, so that the listed codes are written ascending and each
    // once.
    std::vector<int32_t> meshes = o.meshes;
    std::sort(meshes.begin(), meshes.end());
    meshes.erase(std::unique(meshes.begin(), meshes.end()), meshes.end());
    // A non-empty mesh list takes the place of `records`.
    const int32_t cells = meshes.empty() ? o.records : static_cast<int32_t>(meshes.size());
    std::vector<Raw> raw;
    raw.reserve(static_cast<size_t>(cells + o.repeats));
    for (int32_t k = 0; k < cells; ++k) {
        const Cell c = meshes.empty() ? cellOf(o, k) : cellOfMesh(meshes[static_cast<size_t>(k)]);
        // Rows are 30" (1/120 degree) and columns 45" (1/80 degree) from 100 E.
        const double lat = (c.lat1 * 80 + c.lat2 * 10 + c.lat3) / 120.0;  // degrees of the south edge
        const double lon = 100 + (c.lon1 * 80 + c.lon2 * 10 + c.lon3) / 80.0;
        if (std::find(o.omit.begin(), o.omit.end(), k) != o.omit.end()) continue;
        double v1, v2;
        if (o.constantShift) {
            v1 = o.constantShift->first;
            v2 = o.constantShift->second;
        } else if (o.linear) {
            // Steps of 1/32 and 1/16 are exact in binary and in five decimals: R = 1, C = 0 adds
            // 0.03125 to the first value.
            const double R = (c.lat1 - o.firstLat1) * 80 + c.lat2 * 10 + c.lat3;
            const double C = (c.lon1 - o.firstLon1) * 80 + c.lon2 * 10 + c.lon3;
            v1 = o.linearBase1 + R / 32 + C / 16;
            v2 = o.linearBase2 - R / 16 + C / 32;
        } else {
            // The k % 7 and k % 5 terms make records with near-equal positions still differ.
            v1 = 11.5 + 1.3 * std::sin(lat * 0.7) + 0.2 * std::cos(lon * 1.9) + (k % 7) * 1e-5;
            v2 = -11.0 - 2.1 * std::cos(lon * 0.5) + 0.3 * std::sin(lat * 2.3) - (k % 5) * 1e-5;
        }
        raw.push_back(Raw{meshOf(c), v1, v2});
    }
    std::mt19937 rng(o.seed);
    // Each repeat copies a random record with both values moved by 0.5 plus r * 1e-4, so it
    // differs from its source and from every other copy; the insertion point may also be the end.
    // An empty list gets no repeats.
    for (int32_t r = 0; r < o.repeats && !raw.empty(); ++r) {
        const Raw& from = raw[std::uniform_int_distribution<size_t>(0, raw.size() - 1)(rng)];
        const Raw copy{from.mesh, from.v1 + 0.5 + r * 1e-4, from.v2 - 0.5 - r * 1e-4};
        const size_t at = std::uniform_int_distribution<size_t>(0, raw.size())(rng);
        raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(at), copy);
    }
    // The same generator continues, so the shuffle too follows from the seed.
    if (o.shuffle) std::shuffle(raw.begin(), raw.end(), rng);

    GeneratedParFile file;
    file.bytes.reserve(raw.size() * 30 + 1024);
    file.bytes += rt::utf8ToCp932(o.line1);
    file.bytes += "\r\n";
    file.bytes += "MeshCode   dB(sec)   dL(sec)\r\n";
    for (int k = 3; k <= o.headerLines; ++k) file.bytes += "# header line " + std::to_string(k) + "\r\n";
    file.records.reserve(raw.size());
    for (const Raw& r : raw) appendRecord(file.bytes, file.records, r.mesh, r.v1, r.v2);
    return file;
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checking the stream once after the write catches a failed open as well as a failed write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace testing_support
