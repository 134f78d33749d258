// The data space and its heap.
//
// Heap blocks live in one arena of host memory; the heap's bookkeeping is
// kept outside it. A block starts at an 8-byte boundary and takes exactly the
// bytes asked for, so a request fails just when no free run of its size is
// left between heap_base and the stack.
#include "data_space.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "c16/format.hpp"
#include "c16/stdio.hpp"
#include "c16/stdlib.hpp"

extern "C" {
extern void* __libc_stack_end;
// Weak: a binary linked without the marks (a test, a benchmark) has no static
// data of a program.
#define C16_DECLARE_MARKS(r) \
    extern const unsigned char c16_##r##_begin[] __attribute__((weak)); \
    extern const unsigned char c16_##r##_end[] __attribute__((weak));
C16_STATIC_DATA_REGIONS(C16_DECLARE_MARKS)
#undef C16_DECLARE_MARKS
}

namespace c16 {

namespace detail {

namespace {

constexpr std::uint32_t full_space = 0x10000;

struct Block {
    std::uint32_t offset;  // from heap_base
    std::uint32_t size;
};

// The size of the space that C16_DATA_SPACE sets: decimal digits, at most
// 65536. Any other value ends the run before the program starts.
std::uint32_t size_from(const char* s)
{
    std::uint32_t v = 0;
    const char* p = s;
    for (; *p >= '0' && *p <= '9' && v <= full_space; ++p) v = v * 10 + static_cast<std::uint32_t>(*p - '0');
    if (p == s || *p || v > full_space) {
        fprintf(stderr, "C16_DATA_SPACE takes a number of bytes from 0 to 65536.\n");
        exit(2);
    }
    return v;
}

struct Heap {
    alignas(16) unsigned char arena[full_space] = {};
    std::uint32_t capacity = 0;  // bytes from heap_base to the stack
    std::uint32_t space = 0;  // set by start(); all zeros until then, kept in .bss
    std::vector<Block> blocks;   // in order of offset
    bool ready = false;

    void start()
    {
        if (ready) return;
        ready = true;
        space = full_space;
        if (const char* s = std::getenv("C16_DATA_SPACE")) space = size_from(s);
        capacity = space > heap_base + stack_size ? space - heap_base - stack_size : 0;
    }

    std::vector<Block>::iterator find(const void* p)
    {
        auto* q = static_cast<const unsigned char*>(p);
        if (q < arena || q >= arena + capacity) return blocks.end();
        std::uint32_t off = static_cast<std::uint32_t>(q - arena);
        auto it = std::upper_bound(blocks.begin(), blocks.end(), off,
                                   [](std::uint32_t o, const Block& b) { return o < b.offset; });
        if (it == blocks.begin()) return blocks.end();
        --it;
        return off < it->offset + it->size ? it : blocks.end();
    }

    // The first free run of `size` bytes at an 8-byte boundary; the block at
    // `skip` (one being moved) counts as free.
    void* place(std::uint32_t size, std::uint32_t skip_offset, bool skip)
    {
        std::uint32_t at = 0;
        std::size_t i = 0;
        for (; i <= blocks.size(); ++i) {
            if (i < blocks.size() && skip && blocks[i].offset == skip_offset) continue;
            std::uint32_t limit = i == blocks.size() ? capacity : blocks[i].offset;
            if (at + size <= limit) break;
            if (i == blocks.size()) return nullptr;
            at = (blocks[i].offset + blocks[i].size + 7) & ~7u;
        }
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(i), Block{at, size});
        return arena + at;
    }
};

constinit Heap heap;

std::uintptr_t stack_anchor = 0;

struct Region {
    const unsigned char* begin;
    const unsigned char* end;
};
#define C16_REGION(r) Region{c16_##r##_begin, c16_##r##_end},
const Region static_regions[] = {C16_STATIC_DATA_REGIONS(C16_REGION)};
#undef C16_REGION

}  // namespace

void data_space_start()
{
    heap.start();
    stack_anchor = reinterpret_cast<std::uintptr_t>(__libc_stack_end);
}

std::uint16_t offset_of(const void* p)
{
    if (!p) return 0;
    auto a = reinterpret_cast<std::uintptr_t>(p);
    auto arena = reinterpret_cast<std::uintptr_t>(heap.arena);
    if (a >= arena && a <= arena + heap.capacity) return static_cast<std::uint16_t>(heap_base + (a - arena));
    // The program's static data, one region after another from offset 0; a
    // region's end is the offset one past its last object.
    std::uintptr_t base = 0;
    for (const Region& r : static_regions) {
        auto begin = reinterpret_cast<std::uintptr_t>(r.begin), end = reinterpret_cast<std::uintptr_t>(r.end);
        if (!begin || end < begin) continue;
        if (a >= begin && a <= end) return static_cast<std::uint16_t>(base + (a - begin));
        base = (base + (end - begin) + 15) & ~std::uintptr_t{15};
    }
    // The stack grows down from the top of the space.
    return static_cast<std::uint16_t>(heap.space - (stack_anchor - a));
}

std::size_t extent_of(const void* p)
{
    auto it = heap.find(p);
    if (it == heap.blocks.end()) return static_cast<std::size_t>(-1);
    return it->offset + it->size - static_cast<std::uint32_t>(static_cast<const unsigned char*>(p) - heap.arena);
}

}  // namespace detail

// A block of size 0 takes one byte, so that every block has an address of its own.
void* malloc(std::size_t size)
{
    detail::heap.start();
    if (size > detail::heap.capacity) return nullptr;
    std::uint32_t want = size ? static_cast<std::uint32_t>(size) : 1;
    return detail::heap.place(want, 0, false);
}

void* realloc(void* block, std::size_t size)
{
    if (!block) return c16::malloc(size);
    auto& h = detail::heap;
    auto it = h.find(block);
    if (it == h.blocks.end() || static_cast<unsigned char*>(block) != h.arena + it->offset) return nullptr;
    if (size > h.capacity) return nullptr;
    std::uint32_t want = size ? static_cast<std::uint32_t>(size) : 1;
    std::uint32_t limit = (it + 1 == h.blocks.end()) ? h.capacity : (it + 1)->offset;
    if (it->offset + want <= limit) {
        it->size = want;
        return block;
    }
    detail::Block old = *it;
    void* moved = h.place(want, old.offset, true);
    if (!moved) return nullptr;
    std::memmove(moved, h.arena + old.offset, std::min(old.size, want));
    h.blocks.erase(std::find_if(h.blocks.begin(), h.blocks.end(),
                                [&](const detail::Block& b) { return b.offset == old.offset; }));
    return moved;
}

void free(void* block)
{
    if (!block) return;
    auto& h = detail::heap;
    auto it = h.find(block);
    if (it != h.blocks.end() && static_cast<unsigned char*>(block) == h.arena + it->offset) h.blocks.erase(it);
}

}  // namespace c16
