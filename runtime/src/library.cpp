// Character classes, strings and mathematics.
#include <cmath>
#include <cstring>

#include "c16/cmath.hpp"
#include "c16/cstring.hpp"
#include "c16/ctype.hpp"

namespace c16 {

namespace {

// The byte a value stands for, or -1 for EOF.
int byte_of(Int c) { return c.value() == -1 ? -1 : (c.value() & 0xFF); }

}  // namespace

Int isupper(Int c)
{
    // EOF stays -1 and fails the range test; other values count by their low byte, so -191
    // (0xFF41) is 'A'.
    int b = byte_of(c);
    return b >= 'A' && b <= 'Z';
}
Int islower(Int c)
{
    int b = byte_of(c);
    return b >= 'a' && b <= 'z';
}
Int isalpha(Int c) { return isupper(c) || islower(c); }
Int isdigit(Int c)
{
    int b = byte_of(c);
    return b >= '0' && b <= '9';
}
Int isalnum(Int c) { return isalpha(c) || isdigit(c); }
Int isspace(Int c)
{
    int b = byte_of(c);
    return b == ' ' || (b >= '\t' && b <= '\r');
}
Int toupper(Int c)
{
    // The result is the byte, not the argument: -31 comes back as 225, while EOF stays -1.
    int b = byte_of(c);
    return (b >= 'a' && b <= 'z') ? b - 'a' + 'A' : b;
}
Int tolower(Int c)
{
    int b = byte_of(c);
    return (b >= 'A' && b <= 'Z') ? b - 'A' + 'a' : b;
}

namespace detail {

namespace {

// The length up to the first NUL, or s.n when there is none. An extent of -1 means unknown: strlen
// then sets the bound, plus one byte so that memchr meets the NUL.
std::size_t bounded(ConstCharSpan s)
{
    const void* nul = std::memchr(s.p, 0, s.n == static_cast<std::size_t>(-1) ? std::strlen(s.p) + 1 : s.n);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - s.p) : s.n;
}

}  // namespace

Unsigned string_length(ConstCharSpan s) { return Unsigned(static_cast<unsigned long>(bounded(s))); }

Int string_compare(ConstCharSpan a, ConstCharSpan b)
{
    std::size_t na = bounded(a), nb = bounded(b);
    for (std::size_t i = 0;; ++i) {
        // Past its end a string reads as 0, so "ab" against "abc" gives 0 - 99 = -99.
        int x = i < na ? static_cast<unsigned char>(a.p[i]) : 0;
        int y = i < nb ? static_cast<unsigned char>(b.p[i]) : 0;
        if (x != y) return x - y;
        if (x == 0) return 0;
    }
}

char* string_copy(CharSpan d, ConstCharSpan s)
{
    if (d.n == 0) return d.p;
    std::size_t k = bounded(s);
    // Keeps one byte for the NUL: "abcdef" into 4 bytes becomes "abc".
    if (k > d.n - 1) k = d.n - 1;
    std::memmove(d.p, s.p, k);
    d.p[k] = 0;
    return d.p;
}

char* string_append(CharSpan d, ConstCharSpan s)
{
    std::size_t have = bounded({d.p, d.n});
    // With no NUL inside d, nothing is appended.
    if (have >= d.n) return d.p;
    string_copy({d.p + have, d.n - have}, s);
    return d.p;
}

}  // namespace detail

Real sqrt(Double x)
{
    long double v = Real(x).v;
    // NaN and -0 are not below 0 and go on to std::sqrt.
    if (v < 0) fault(Fault::domain);
    return Real(std::sqrt(v));
}

Real cos(Double x)
{
    long double v = Real(x).v;
    if (__builtin_isinf(v)) fault(Fault::domain);
    return Real(std::cos(v));
}

}  // namespace c16
