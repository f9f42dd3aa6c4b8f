// Large arrays backed by 2 MiB pages where the system offers them (Linux transparent huge pages in
// "madvise" mode). Filling a fresh zeroed array of several megabytes costs one page fault for every 4 KiB
// it touches; on virtual machines a fault costs tens of microseconds, so the first load of a grid in a
// process (about 1,700 faults for 400,000 records) took two to three times as long as a repeated one.
// With 2 MiB pages the same memory takes a handful of faults. Where huge pages are not available the
// advice is ignored and the memory behaves as ordinary memory; the contents never differ.
#pragma once

#include <cstddef>
#include <new>

namespace rt {

inline constexpr size_t hugePageBytes = size_t{1} << 21;

// Asks for huge pages on the whole 2 MiB pages inside [p, p + bytes); best effort, no error.
void adviseHugePages(void* p, size_t bytes);

// Memory for `bytes` zeroed bytes: from 1 MiB up, whole 2 MiB pages aligned to 2 MiB with the advice
// above; when the system refuses that larger aligned request, the block alone from the ordinary
// allocator (std::bad_alloc only when that fails too). Smaller requests come from operator new (not
// zeroed then). Released by releaseLargeBlock with the same size. Under the address sanitizer the aligned
// block has its exact size, so that the sanitizer sees a read past its end.
void* allocateLargeBlock(size_t bytes);
void releaseLargeBlock(void* p, size_t bytes) noexcept;

// For tests: makes the requests of allocateLargeBlock from 1 MiB up fail as the system can make them
// fail, so that what follows a failure can be shown. None: as the system answers; HugePages: the request
// for whole aligned huge pages is refused; All: no memory is left at all (std::bad_alloc).
enum class LargeBlockFault { None, HugePages, All };
void setLargeBlockFault(LargeBlockFault fault);

// The allocator of std::vector for large arrays that are filled soon after they are made (the grid
// index): their pages come as huge pages where possible.
template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() noexcept = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { releaseLargeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace rt
