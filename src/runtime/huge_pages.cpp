#include "runtime/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rt {

namespace {

// Below this a block is not worth a 2 MiB page.
constexpr size_t largeBlockBytes = size_t{1} << 20;

size_t roundUpToHugePages(size_t bytes) { return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1); }

}  // namespace

void adviseHugePages(void* p, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(hugePageBytes - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void* allocateLargeBlock(size_t bytes)
{
    if (bytes < largeBlockBytes) return ::operator new(bytes);
    const size_t size = roundUpToHugePages(bytes);
    // map one huge page more and trim, so that the block starts on a 2 MiB boundary
    const size_t mapped = size + hugePageBytes;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + hugePageBytes - 1) & ~(hugePageBytes - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const uintptr_t tail = aligned + size;
    if (start + mapped > tail) ::munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
    void* block = reinterpret_cast<void*>(aligned);
    adviseHugePages(block, size);
    return block;
}

void releaseLargeBlock(void* p, size_t bytes) noexcept
{
    if (p == nullptr) return;
    if (bytes < largeBlockBytes) {
        ::operator delete(p);
        return;
    }
    ::munmap(p, roundUpToHugePages(bytes));
}

}  // namespace rt
