// A field's few bytes copied and filled with a few loads and stores that may
// overlap: a call into the C library costs more than the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace c16::detail {

[[gnu::always_inline]] inline char* copy_bytes(char* to, const void* source, std::size_t n)
{
    const auto* from = static_cast<const char*>(source);
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        __builtin_memcpy(to, from, 8);
        __builtin_memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        __builtin_memcpy(to, from, 4);
        __builtin_memcpy(to + n - 4, from + n - 4, 4);
    } else if (n) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

[[gnu::always_inline]] inline char* repeat_byte(char* to, char c, std::size_t n)
{
    std::uint64_t eight = 0x0101010101010101u * static_cast<unsigned char>(c);
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) __builtin_memcpy(to + i, &eight, 8);
        __builtin_memcpy(to + n - 8, &eight, 8);
    } else if (n >= 4) {
        __builtin_memcpy(to, &eight, 4);
        __builtin_memcpy(to + n - 4, &eight, 4);
    } else if (n) {
        to[0] = to[n / 2] = to[n - 1] = c;
    }
    return to + n;
}

}  // namespace c16::detail
