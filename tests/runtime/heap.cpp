// The heap inside the data space: blocks of exact sizes at 8-byte boundaries
// from offset 0x0800, up to the stack's 4 KB at the top of the 64 KB space.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "c16/format.hpp"
#include "c16/stdlib.hpp"
#include "data_space.hpp"

namespace {

constexpr unsigned heap_start = 0x0800;
constexpr std::size_t heap_size = 0x10000 - 0x0800 - 0x1000;

unsigned at(const void* p) { return c16::detail::offset_of(p); }

class Heap : public testing::Test {
protected:
    // Every test starts and must end with an empty heap of the full size.
    void SetUp() override
    {
        ASSERT_EQ(std::getenv("C16_DATA_SPACE"), nullptr) << "these tests need the full data space";
        expect_empty();
    }
    void TearDown() override { expect_empty(); }
    static void expect_empty()
    {
        void* all = c16::malloc(heap_size);
        ASSERT_NE(all, nullptr) << "the heap is not empty";
        EXPECT_EQ(at(all), heap_start);
        c16::free(all);
    }
};

TEST_F(Heap, BlocksTakeExactSizesAtEightByteBoundaries)
{
    const std::size_t sizes[] = {1, 7, 8, 9, 10, 15, 16, 17, 2};
    std::vector<void*> blocks;
    unsigned expected = heap_start;
    for (std::size_t s : sizes) {
        void* p = c16::malloc(s);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(at(p), expected) << "a block of " << s;
        EXPECT_EQ(c16::detail::extent_of(p), s);
        expected += static_cast<unsigned>((s + 7) / 8 * 8);
        blocks.push_back(p);
    }
    for (void* p : blocks) c16::free(p);
}

TEST_F(Heap, EmptyRequestsGetAddressesOfTheirOwn)
{
    void* a = c16::malloc(0);
    void* b = c16::malloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(at(b), at(a) + 8);
    c16::free(a);
    c16::free(b);
}

TEST_F(Heap, ReallocGrowsInPlaceUpToTheNextBlock)
{
    char* a = static_cast<char*>(c16::malloc(10));
    std::memcpy(a, "HYDERABAD", 10);
    void* b = c16::malloc(8);
    ASSERT_EQ(at(b), heap_start + 16);

    EXPECT_EQ(c16::realloc(a, 15), a);
    EXPECT_EQ(c16::realloc(a, 16), a);
    EXPECT_EQ(c16::detail::extent_of(a), 16u);
    EXPECT_STREQ(a, "HYDERABAD");

    // One byte more does not fit before b: the block moves above it.
    char* moved = static_cast<char*>(c16::realloc(a, 17));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(at(moved), heap_start + 24);
    EXPECT_EQ(c16::detail::extent_of(moved), 17u);
    EXPECT_STREQ(moved, "HYDERABAD");

    // Its old place is free again.
    void* c = c16::malloc(16);
    EXPECT_EQ(at(c), heap_start);
    c16::free(c);
    c16::free(b);
    c16::free(moved);
}

TEST_F(Heap, ReallocShrinksInPlace)
{
    char* a = static_cast<char*>(c16::malloc(40));
    std::memcpy(a, "SECUNDERBAD", 12);
    EXPECT_EQ(c16::realloc(a, 12), a);
    EXPECT_EQ(c16::detail::extent_of(a), 12u);
    EXPECT_STREQ(a, "SECUNDERBAD");
    void* b = c16::malloc(1);
    EXPECT_EQ(at(b), heap_start + 16) << "the freed tail is free";
    c16::free(a);
    c16::free(b);
}

TEST_F(Heap, ReallocMayMoveIntoAGapThatOverlapsItsOldPlace)
{
    void* gap = c16::malloc(8);
    char* a = static_cast<char*>(c16::malloc(8));
    void* c = c16::malloc(8);
    void* rest = c16::malloc(heap_size - 24);
    ASSERT_NE(rest, nullptr);
    std::memcpy(a, "ABCDEFG", 8);
    c16::free(gap);

    char* moved = static_cast<char*>(c16::realloc(a, 12));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(at(moved), heap_start);
    EXPECT_STREQ(moved, "ABCDEFG");
    c16::free(moved);
    c16::free(c);
    c16::free(rest);
}

TEST_F(Heap, ReallocOfNullAllocates)
{
    void* a = c16::realloc(nullptr, 5);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(at(a), heap_start);
    EXPECT_EQ(c16::detail::extent_of(a), 5u);
    c16::free(a);
    c16::free(nullptr);
}

TEST_F(Heap, RequestsFailWhenTheHeapIsFull)
{
    EXPECT_EQ(c16::malloc(heap_size + 1), nullptr);

    char* a = static_cast<char*>(c16::malloc(heap_size - 8));
    ASSERT_NE(a, nullptr);
    std::memcpy(a, "KEEP", 5);
    void* b = c16::malloc(8);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(at(b), heap_start + heap_size - 8);
    EXPECT_EQ(c16::malloc(1), nullptr);

    // A failed realloc gives NULL and leaves the block as it was.
    EXPECT_EQ(c16::realloc(a, heap_size - 7), nullptr);
    EXPECT_EQ(c16::detail::extent_of(a), heap_size - 8);
    EXPECT_STREQ(a, "KEEP");

    // Freeing b makes room for a to grow to the whole heap.
    c16::free(b);
    EXPECT_EQ(c16::realloc(a, heap_size), a);
    EXPECT_STREQ(a, "KEEP");
    EXPECT_EQ(c16::malloc(1), nullptr);
    c16::free(a);
}

TEST_F(Heap, FreeMakesRoomAgain)
{
    std::vector<void*> blocks;
    while (void* p = c16::malloc(16)) blocks.push_back(p);
    ASSERT_EQ(blocks.size(), heap_size / 16);

    c16::free(blocks[100]);
    EXPECT_EQ(c16::malloc(17), nullptr) << "a gap of 16 bytes takes no more";
    blocks[100] = c16::malloc(16);
    EXPECT_EQ(at(blocks[100]), heap_start + 100 * 16);
    EXPECT_EQ(c16::malloc(1), nullptr);

    // Two neighbours freed make one run of 32 bytes.
    c16::free(blocks[7]);
    c16::free(blocks[8]);
    void* joined = c16::malloc(32);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(at(joined), heap_start + 7 * 16);
    blocks[7] = joined;
    blocks[8] = nullptr;

    for (void* p : blocks) c16::free(p);
}

}  // namespace
