// The columns a character takes on a terminal, at the edges of the ranges and
// at every code point.
#include <algorithm>
#include <clocale>
#include <cwchar>
#include <gtest/gtest.h>
#include <locale.h>
#include <sstream>
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "char_width.hpp"

namespace {

struct Width {
    char32_t c;
    int columns;
};

const Width widths[] = {
    {U'A', 1},       {0x85, 0},       // a C1 control moves nothing
    {0xE9, 1},       {0xAD, 1},       // é, the soft hyphen
    {0x2FF, 1},      {0x300, 0},      {0x301, 0},     {0x36F, 0},     {0x370, 1},  // combining marks
    {0x10FF, 1},     {0x1100, 2},     {0x115F, 2},    {0x1160, 0},    // Hangul leading and medial jamo
    {0x200B, 0},     {0x2329, 2},     {0x232A, 2},    {0x2E80, 2},    {0x3000, 2},  {0x303F, 1},
    {0x4E00, 2},     {0x6F22, 2},     {0xAC00, 2},    {0xD7A3, 2},    {0xFE0F, 0},  {0xFF21, 2},
    {0xFF61, 1},     {0x1F1E6, 1},    {0x1F600, 2},   {0x20000, 2},   {0x30000, 2}, {0xE0001, 0},
    {0xE0100, 0},    {0xE01EF, 0},    {0xE01F0, 1},   {0x10FFFF, 1},
};

TEST(CharWidth, ColumnsOnATerminal)
{
    for (const Width& w : widths) EXPECT_EQ(c16::detail::columns(w.c), w.columns) << std::hex << "U+" << +w.c;
}

#if defined(__GLIBC__)

// The table follows Unicode 14.0.0. glibc's wcwidth comes from the Unicode
// data by the same rules, and gives no width (-1) to a code point its version
// does not assign. So the host's glibc follows 14.0.0 when characters new in
// 14.0 have a width there and characters new in 15.0 have none.
const char32_t new_in_14[] = {0x061D, 0x0870, 0x1E290, 0x1FAF0, 0x2B738};  // marks, letters, an emoji, an ideograph
const char32_t new_in_15[] = {0x0CF3, 0x11F00, 0x1E4D0, 0x1FAF7, 0x31350};

bool follows_unicode_14()
{
    return std::all_of(std::begin(new_in_14), std::end(new_in_14), [](char32_t c) { return ::wcwidth(c) >= 0; }) &&
           std::none_of(std::begin(new_in_15), std::end(new_in_15), [](char32_t c) { return ::wcwidth(c) >= 0; });
}

// Every code point from the blank on, against the host's wcwidth: the same
// width wherever it gives one; where it gives none, a C1 control takes no
// column and any other code point (unassigned, a surrogate, a noncharacter,
// DEL) takes one.
TEST(CharWidth, EveryCodePointAsTheHostLibraryGivesIt)
{
    locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (!utf8) GTEST_SKIP() << "the host has no C.UTF-8 locale to compare with";
    locale_t old = ::uselocale(utf8);
    bool same_version = follows_unicode_14();
    int runs = 0;  // runs of neighbouring code points that disagree
    std::ostringstream first;
    bool in_run = false;
    for (char32_t c = 0x20; same_version && c <= 0x10FFFF; ++c) {
        int host = ::wcwidth(static_cast<wchar_t>(c));
        int expected = host >= 0 ? host : (c >= 0x80 && c <= 0x9F ? 0 : 1);
        int got = c16::detail::columns(c);
        if (got != expected && !in_run && ++runs <= 20)
            first << std::hex << "\n  U+" << +c << ": " << got << " columns, the host's wcwidth " << host;
        in_run = got != expected;
    }
    ::uselocale(old);
    ::freelocale(utf8);
    if (!same_version)
        GTEST_SKIP() << "glibc " << ::gnu_get_libc_version() << " follows another Unicode version than 14.0.0";
    EXPECT_EQ(runs, 0) << "runs of code points that disagree, from the first:" << first.str();
}

#else

TEST(CharWidth, EveryCodePointAsTheHostLibraryGivesIt)
{
    GTEST_SKIP() << "the host's C library is not glibc, whose wcwidth follows the table's rules";
}

#endif

}  // namespace
