// The 64 KB data space: where a host object stands as a 16-bit offset.
#pragma once

#include <cstdint>

namespace c16::detail {

// Static data at the bottom, the heap from heap_base up, the stack at the top.
inline constexpr std::uint32_t heap_base = 0x0800;
inline constexpr std::uint32_t stack_size = 0x1000;

// The object's offset in the data space.
std::uint16_t offset_of(const void* p);

// Records where the stack starts, before main is called.
void data_space_start();

}  // namespace c16::detail

// A program's own static data, found by marks: one object linked just before
// the program's and one just after it put a label in each section a compiler
// places a program's objects in. The linker lays out the input sections of an
// output section in link order, so what lies between a region's two labels is
// the program's alone (its literals too, which GCC must then keep in its own
// object rather than merge with the libraries' strings). In the data space the
// regions follow one another in this order, each from a 16-byte boundary.
#define C16_STATIC_DATA_REGIONS(X) X(rodata) X(relro_local) X(relro) X(data) X(bss)
#define C16_STATIC_DATA_SECTION_rodata ".rodata,\"a\",@progbits"
#define C16_STATIC_DATA_SECTION_relro_local ".data.rel.ro.local,\"aw\",@progbits"
#define C16_STATIC_DATA_SECTION_relro ".data.rel.ro,\"aw\",@progbits"
#define C16_STATIC_DATA_SECTION_data ".data,\"aw\",@progbits"
#define C16_STATIC_DATA_SECTION_bss ".bss,\"aw\",@nobits"

// Assembler text: switches to a region's section and back, and puts down the
// label where the region begins (at a 16-byte boundary) or ends.
#define C16_STATIC_DATA_OPEN(r) ".pushsection " C16_STATIC_DATA_SECTION_##r "\n"
#define C16_STATIC_DATA_CLOSE ".popsection\n"
#define C16_STATIC_DATA_BEGIN(r) ".balign 16\n.globl c16_" #r "_begin\nc16_" #r "_begin:\n"
#define C16_STATIC_DATA_END(r) ".globl c16_" #r "_end\nc16_" #r "_end:\n"
// The first bytes of the space, which hold no object: offset 0 is the null
// pointer's.
#define C16_STATIC_DATA_NULL_BYTES ".skip 4\n"
