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
