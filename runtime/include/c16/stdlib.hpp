// The heap inside the data space, and the end of a run.
//
// The data space is 64 KB addressed by 16-bit offsets: static data at the
// bottom, the heap above it, the stack at the top. A pointer printed with %u
// shows its object's offset there. The environment variable C16_DATA_SPACE
// (a number of bytes up to 65536; any other value ends the run before main)
// makes the space smaller; only tests set it.
#pragma once

#include <cstddef>

#include "c16/number.hpp"

namespace c16 {

// A block of exactly `size` bytes at an 8-byte boundary of the heap, or NULL
// when no free run of that size is left.
void* malloc(std::size_t size);
// Keeps the contents; NULL, with the old block kept, when there is no room.
void* realloc(void* block, std::size_t size);
void free(void* block);

// Flushes and closes every stream and ends the run with `status`.
[[noreturn]] void exit(Int status);

}  // namespace c16
