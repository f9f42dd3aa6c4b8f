#include "core/par_index.h"

#include "core/parfile.h"
#include "runtime/huge_pages.h"

#include <algorithm>
#include <vector>

namespace core {

namespace {

// The mesh codes a lookup inside the grid's domain (20..46, 120..154 degrees) can ask for, with their
// neighbours, have first-order digits lat1 30..69 and lon1 20..54. Their records are addressed through a
// dense directory of second-order meshes, each pointing to a block of the 10 x 10 third-order cells,
// so that the four corners of a cell lie in one or two cache lines.
constexpr int lat1Min = 30, lat1Count = 40;
constexpr int lon1Min = 20, lon1Count = 35;
constexpr int secondOrderPerFirst = 64;  // 8 x 8
constexpr int cellsPerBlock = 100;       // 10 x 10
constexpr int32_t directorySize = lat1Count * lon1Count * secondOrderPerFirst;
constexpr int32_t noBlock = -1;

// The blocks are used while they fill at least about a third of their cells (every published grid does;
// a file scattered over many second-order meshes would make them large): blocks * 100 <= 3n + 6400.
constexpr int32_t blockFillFactor = 3;
constexpr int32_t blockAllowance = 6400;

struct Pair {
    int32_t mesh;
    int32_t record;
    bool operator<(const Pair& o) const { return mesh != o.mesh ? mesh < o.mesh : record < o.record; }
};

enum class State { Stale, Suspended, Ready };

// The index is filled at once after every load: its arrays take huge pages where the
// system has them, so that a fresh process does not pay a page fault every 4 KiB.
template <class T>
using IndexArray = std::vector<T, rt::HugePageAllocator<T>>;

struct Index {
    bool blocksInUse = false;
    IndexArray<int32_t> directory;  // second-order mesh -> block, or noBlock
    std::vector<int32_t> usedEntries;  // the directory entries that point to a block
    // The blocks, cellsPerBlock each. A cell holds 0 (no record), the one record of its code, or
    // -(p + 1) where pairs[p] is the first of the records of a code that occurs more than once.
    IndexArray<int32_t> cells;
    // Sorted by code and record: the records of repeated codes, of codes outside the directory, and
    // (without blocks) all records.
    IndexArray<Pair> pairs;
    int32_t builtCount = -1;
    State state = State::Stale;
};

Index idx;

int32_t recordCount() { return std::clamp<int32_t>(parCount, 0, parCapacity); }

// The directory entry of a code, or -1 when the code lies outside the directory. The cell inside the
// block goes to `cell`.
inline int32_t directoryEntry(int32_t mesh, int32_t& cell)
{
    if (mesh < 0) return -1;
    const int32_t second = mesh / 100;  // lat1 lon1 lat2 lon2
    cell = mesh - second * 100;         // lat3 * 10 + lon3
    const int32_t first = second / 100; // lat1 lon1
    const int32_t lat2lon2 = second - first * 100;
    const int32_t lat2 = lat2lon2 / 10, lon2 = lat2lon2 - lat2 * 10;
    const int32_t lat1 = first / 100 - lat1Min, lon1 = first % 100 - lon1Min;
    if (lat2 > 7 || lon2 > 7 || lat1 < 0 || lat1 >= lat1Count || lon1 < 0 || lon1 >= lon1Count) return -1;
    return (lat1 * lon1Count + lon1) * secondOrderPerFirst + lat2 * 8 + lon2;
}

// Among the pairs of `mesh` from position p on (p its first), the first record at or after start,
// else the first.
inline int32_t fromPairs(size_t p, int32_t mesh, int32_t start)
{
    const auto first = idx.pairs.begin() + static_cast<std::ptrdiff_t>(p);
    const auto last = std::upper_bound(first, idx.pairs.end(), mesh,
                                       [](int32_t m, const Pair& q) { return m < q.mesh; });
    const auto at = std::lower_bound(first, last, Pair{mesh, start});
    return at == last ? first->record : at->record;
}

inline int32_t searchPairs(int32_t mesh, int32_t start)
{
    const auto it = std::lower_bound(idx.pairs.begin(), idx.pairs.end(), Pair{mesh, 0});
    if (it == idx.pairs.end() || it->mesh != mesh) return 0;
    return fromPairs(static_cast<size_t>(it - idx.pairs.begin()), mesh, start);
}

inline int32_t lookupFrom(int32_t mesh, int32_t start)
{
    if (idx.blocksInUse) {
        int32_t cell = 0;
        const int32_t entry = directoryEntry(mesh, cell);
        if (entry >= 0) {
            const int32_t block = idx.directory[static_cast<size_t>(entry)];
            if (block == noBlock) return 0;
            const int32_t ref = idx.cells[static_cast<size_t>(block) * cellsPerBlock + static_cast<size_t>(cell)];
            if (ref >= 0) return ref;
            return fromPairs(static_cast<size_t>(-ref - 1), mesh, start);
        }
    }
    return searchPairs(mesh, start);
}

// The scan as the corner search is defined, for the time a load rewrites the arrays.
int32_t scanFrom(int32_t mesh, int32_t start)
{
    const int32_t n = recordCount();
    if (n == 0) return 0;
    if (start < 1 || start > n) start = 1;
    int32_t i = start;
    do {
        if (parMesh[i] == mesh) return i;
        if (++i > n) i = 1;
    } while (i != start);
    return 0;
}

// True when the lookups may use the index (rebuilt first if parCount moved).
inline bool indexUsable()
{
    if (idx.state == State::Suspended) return false;
    if (idx.state != State::Ready || idx.builtCount != parCount) rebuildParIndex();
    return true;
}

void buildBlocks(int32_t n)
{
    for (int32_t i = 1; i <= n; ++i) {
        int32_t cell = 0;
        const int32_t entry = directoryEntry(parMesh[i], cell);
        if (entry < 0) {
            idx.pairs.push_back(Pair{parMesh[i], i});
            continue;
        }
        int32_t& ref = idx.cells[static_cast<size_t>(idx.directory[static_cast<size_t>(entry)]) * cellsPerBlock +
                                 static_cast<size_t>(cell)];
        if (ref == 0) {
            ref = i;
        } else {
            if (ref > 0) idx.pairs.push_back(Pair{parMesh[i], ref});  // the code's first record
            idx.pairs.push_back(Pair{parMesh[i], i});
            ref = -1;  // pointed at its first pair below
        }
    }
    std::sort(idx.pairs.begin(), idx.pairs.end());
    for (size_t p = 0; p < idx.pairs.size(); ++p) {
        if (p > 0 && idx.pairs[p].mesh == idx.pairs[p - 1].mesh) continue;
        int32_t cell = 0;
        const int32_t entry = directoryEntry(idx.pairs[p].mesh, cell);
        if (entry < 0) continue;
        idx.cells[static_cast<size_t>(idx.directory[static_cast<size_t>(entry)]) * cellsPerBlock +
                  static_cast<size_t>(cell)] = -static_cast<int32_t>(p) - 1;
    }
}

}  // namespace

void rebuildParIndex()
{
    const int32_t n = recordCount();
    // fresh storage, so that the index of a small grid does not keep the memory of an earlier large one
    idx.pairs = IndexArray<Pair>();
    idx.cells = IndexArray<int32_t>();
    // The directory is the same size for every grid: a kept one has only the entries of the last build
    // cleared, so that a run of loads of small files does not clear all of it each time.
    if (idx.directory.size() == static_cast<size_t>(directorySize)) {
        for (const int32_t entry : idx.usedEntries) idx.directory[static_cast<size_t>(entry)] = noBlock;

    } else {
        idx.directory.assign(directorySize, noBlock);
    }
    idx.usedEntries.clear();

    int32_t blocks = 0;
    for (int32_t i = 1; i <= n; ++i) {
        int32_t cell = 0;
        const int32_t entry = directoryEntry(parMesh[i], cell);
        if (entry >= 0 && idx.directory[static_cast<size_t>(entry)] == noBlock) {
            // recorded first: if the record cannot grow, no entry is left set that the next build misses
            idx.usedEntries.push_back(entry);
            idx.directory[static_cast<size_t>(entry)] = blocks++;
        }
    }
    idx.blocksInUse = static_cast<int64_t>(blocks) * cellsPerBlock <=
                      static_cast<int64_t>(blockFillFactor) * n + blockAllowance;

    if (idx.blocksInUse) {
        idx.cells.assign(static_cast<size_t>(blocks) * cellsPerBlock, 0);
        buildBlocks(n);
    } else {
        idx.directory = IndexArray<int32_t>();
        idx.usedEntries = std::vector<int32_t>();
        idx.pairs.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) idx.pairs.push_back(Pair{parMesh[i], i});
        std::sort(idx.pairs.begin(), idx.pairs.end());
    }
    idx.builtCount = parCount;
    idx.state = State::Ready;
}

void suspendParIndex() { idx.state = State::Suspended; }

int32_t findParRecordFrom(int32_t mesh, int32_t start)
{
    if (!indexUsable()) return scanFrom(mesh, start);
    return lookupFrom(mesh, start);
}

bool findParCorners(int32_t southWestMesh, int32_t eastMesh, int32_t northMesh, int32_t northEastMesh,
                    ParCorners& corners)
{
    const bool indexed = indexUsable();
    auto find = [indexed](int32_t mesh, int32_t start) {
        return indexed ? lookupFrom(mesh, start) : scanFrom(mesh, start);
    };
    corners.southWest = find(southWestMesh, 1);
    if (corners.southWest == 0) return false;
    corners.east = find(eastMesh, corners.southWest);
    if (corners.east == 0) return false;
    corners.north = find(northMesh, corners.east);
    if (corners.north == 0) return false;
    corners.northEast = find(northEastMesh, corners.north);
    return corners.northEast != 0;
}

size_t parIndexBytes()
{
    return (idx.directory.capacity() + idx.usedEntries.capacity() + idx.cells.capacity()) * sizeof(int32_t) +
           idx.pairs.capacity() * sizeof(Pair);
}

}  // namespace core
