// The columns a character takes on a terminal, at the edges of the ranges.
#include <gtest/gtest.h>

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

}  // namespace
