#include "runtime/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Under the address sanitizer the blocks come from the sanitizer's allocator at their exact size, so that
// a read or write past the end of an index array is caught as in any std::vector.
#if defined(__SANITIZE_ADDRESS__)
#define TOLV_PLAIN_LARGE_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLV_PLAIN_LARGE_BLOCKS 1
#endif
#endif

namespace rt {

namespace {

// Below this a block is not worth a 2 MiB page.
constexpr size_t largeBlockBytes = size_t{1} << 20;

LargeBlockFault blockFault = LargeBlockFault::None;

#ifndef TOLV_PLAIN_LARGE_BLOCKS
size_t roundUpToHugePages(size_t bytes) { return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1); }
#endif

// The block aligned to 2 MiB, zeroed, with the advice; null when the system refuses it. Its request takes
// up to 2 MiB more than the block, which a tight system may refuse where the block alone would still fit.
void* alignedBlock(size_t bytes)
{
    if (blockFault != LargeBlockFault::None) return nullptr;
#ifdef TOLV_PLAIN_LARGE_BLOCKS
    const size_t size = bytes;
#else
    const size_t size = roundUpToHugePages(bytes);
#endif
    void* block = nullptr;
    if (::posix_memalign(&block, hugePageBytes, size) != 0) return nullptr;
    adviseHugePages(block, size);
    std::memset(block, 0, size);
    return block;
}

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
    if (blockFault == LargeBlockFault::All) throw std::bad_alloc();
    if (void* block = alignedBlock(bytes)) return block;
    // the ordinary allocator, as std::vector's own would serve the array; free() releases either kind
    void* block = std::calloc(1, bytes);
    if (block == nullptr) throw std::bad_alloc();
    adviseHugePages(block, bytes);
    return block;
}

void setLargeBlockFault(LargeBlockFault fault) { blockFault = fault; }

void releaseLargeBlock(void* p, size_t bytes) noexcept
{
    if (p == nullptr) return;
    if (bytes < largeBlockBytes) {
        ::operator delete(p);
        return;
    }
    std::free(p);
}

}  // namespace rt
