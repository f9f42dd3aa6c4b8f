#include "runtime/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(LargeBlock, AlignedZeroedAndWholeForEverySize)
{
    // below the large-block size, exactly it, a little over one huge page, several huge pages
    for (const size_t bytes : {size_t{1}, size_t{4000}, size_t{1} << 20, (size_t{1} << 21) + 12, size_t{5} << 21}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(rt::allocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr);
        if (bytes >= (size_t{1} << 20)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % rt::hugePageBytes, 0u);
            size_t nonZero = 0;
            for (size_t i = 0; i < bytes; ++i) nonZero += block[i] != 0;
            EXPECT_EQ(nonZero, 0u) << "fresh pages are zero";
        }
        std::memset(block, 0xA5, bytes);  // every byte is ours to write
        EXPECT_EQ(block[bytes - 1], 0xA5);
        rt::releaseLargeBlock(block, bytes);
    }
    rt::releaseLargeBlock(nullptr, 0);
}

TEST(LargeBlock, VectorKeepsItsContentsAcrossGrowth)
{
    // growing from ordinary memory into huge pages and back to a fresh small vector
    std::vector<int32_t, rt::HugePageAllocator<int32_t>> v;
    for (int32_t i = 0; i < 1500000; ++i) v.push_back(i * 7);
    int64_t wrong = 0;
    for (int32_t i = 0; i < 1500000; ++i) wrong += v[static_cast<size_t>(i)] != i * 7;
    EXPECT_EQ(wrong, 0);
    v = std::vector<int32_t, rt::HugePageAllocator<int32_t>>(3, 9);
    EXPECT_EQ(v, (std::vector<int32_t, rt::HugePageAllocator<int32_t>>{9, 9, 9}));
}

// A refused request for aligned huge pages (it asks for up to 2 MiB more than the block) falls back to
// the ordinary allocator: the block is still whole and zeroed, and a vector still grows.
TEST(LargeBlock, ARefusedHugePageRequestFallsBackToOrdinaryMemory)
{
    struct FaultScope {
        FaultScope() { rt::setLargeBlockFault(rt::LargeBlockFault::HugePages); }
        ~FaultScope() { rt::setLargeBlockFault(rt::LargeBlockFault::None); }
    } fault;
    for (const size_t bytes : {size_t{1} << 20, (size_t{1} << 21) + 12, size_t{5} << 21}) {
        SCOPED_TRACE(bytes);
        void* raw = nullptr;
        ASSERT_NO_THROW(raw = rt::allocateLargeBlock(bytes));
        auto* block = static_cast<unsigned char*>(raw);
        ASSERT_NE(block, nullptr);
        size_t nonZero = 0;
        for (size_t i = 0; i < bytes; ++i) nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        std::memset(block, 0x5A, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5A);
        rt::releaseLargeBlock(block, bytes);
    }
    std::vector<int32_t, rt::HugePageAllocator<int32_t>> v;
    ASSERT_NO_THROW(for (int32_t i = 0; i < 1500000; ++i) v.push_back(i));
    EXPECT_EQ(v[1499999], 1499999);
}

#if defined(__SANITIZE_ADDRESS__)
#define TOLV_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLV_TEST_ASAN 1
#endif
#endif

#ifdef TOLV_TEST_ASAN
// Under the address sanitizer the large blocks are the sanitizer's own memory, so a read past the end of
// an index array is caught as it is in any std::vector.
TEST(LargeBlockDeathTest, AReadPastTheEndIsCaughtUnderTheSanitizer)
{
    std::vector<int32_t, rt::HugePageAllocator<int32_t>> v(400000, 1);
    volatile int32_t* data = v.data();
    EXPECT_DEATH({ (void)data[v.size()]; }, "heap-buffer-overflow");
}
#endif

}  // namespace
