// The string routines: unsigned byte order, and nothing read or written past a char array.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "c16/cstring.hpp"

using namespace std::string_literals;

namespace {

// Only the sign of a strcmp() result is compared, so 5 and 1 both pass where the table says 1.
int sign(int r) { return (r > 0) - (r < 0); }

// ---------------------------------------------------------------- strcmp

struct CompareCase {
    const char* name;
    std::string a, b;
    int sign;  // of strcmp(a, b)
};

// As a signed char \xe9 is -23 and would sort before 'z' (122), so byte_above_127_after_ascii
// gives 1 only when bytes compare unsigned. The literal is split before "cole" because a hex
// escape takes in the hex digits after it, and c is one.
const CompareCase compare_cases[] = {
    {"equal", "abc", "abc", 0},
    {"both_empty", "", "", 0},
    {"capital_before_small", "Apple", "apple", -1},
    {"digit_before_capital", "10", "Apple", -1},
    {"prefix_before_longer", "Ann", "Anna", -1},
    {"longer_after_prefix", "Anna", "Ann", 1},
    {"empty_before_any", "", "a", -1},
    {"byte_above_127_after_ascii", "\xe9" "cole", "zebra", 1},
    {"byte_255_after_254", "\xff", "\xfe", 1},
    {"byte_128_after_127", "a\x7f", "a\x80", -1},
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class StringCompare : public testing::TestWithParam<CompareCase> {};
TEST_P(StringCompare, Sign)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(sign(c16::strcmp(c.a.c_str(), c.b.c_str())), c.sign);
}
INSTANTIATE_TEST_SUITE_P(Table, StringCompare, testing::ValuesIn(compare_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- strcpy and strcat

// A six-byte array with bytes after it that no routine may touch.
struct Guarded {
    // Chars need no padding between them, so a seventh byte written to a lands in after[0], where
    // the test sees it.
    char a[6];
    char after[4];
};

struct CopyCase {
    const char* name;
    bool join;          // strcat, else strcpy
    std::string start;  // the six bytes of the array before
    const char* source;
    std::string want;   // the six bytes after
};

// The s suffix keeps the bytes after a \0, which a plain literal would lose on becoming a
// std::string. Six bytes hold five characters and the NUL: in join_cut_to_fit abc leaves room for
// two, so only de of defg is added.
const CopyCase copy_cases[] = {
    {"copy_fits", false, "xxxxxx", "abc", "abc\0xx"s},
    {"copy_exactly_full", false, "xxxxxx", "abcde", "abcde\0"s},
    {"copy_cut_to_fit", false, "xxxxxx", "abcdefgh", "abcde\0"s},
    {"copy_empty", false, "xxxxxx", "", "\0xxxxx"s},
    {"join_fits", true, "ab\0xxx"s, "cd", "abcd\0x"s},
    {"join_cut_to_fit", true, "abc\0xx"s, "defg", "abcde\0"s},
    {"join_into_empty_cut", true, "\0xxxxx"s, "abcdefgh", "abcde\0"s},
    {"join_to_a_full_array", true, "abcde\0"s, "x", "abcde\0"s},
    {"join_to_an_array_with_no_nul", true, "abcdef", "x", "abcdef"},
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class StringCopy : public testing::TestWithParam<CopyCase> {};
TEST_P(StringCopy, StaysInsideTheArray)
{
    const CopyCase& c = GetParam();
    Guarded g;
    // Each start needs at least six bytes, since memcpy() reads that many whatever the string's
    // length.
    std::memcpy(g.a, c.start.data(), sizeof g.a);
    std::memcpy(g.after, "GGG", sizeof g.after);
    char* r = c.join ? c16::strcat(g.a, c.source) : c16::strcpy(g.a, c.source);
    EXPECT_EQ(r, g.a);
    // All six bytes are compared, so clearing the rest of the array fails too: copy_fits wants the
    // last two x kept.
    EXPECT_EQ(std::string(g.a, sizeof g.a), c.want);
    EXPECT_EQ(std::string(g.after, sizeof g.after), "GGG\0"s);
}
INSTANTIATE_TEST_SUITE_P(Table, StringCopy, testing::ValuesIn(copy_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- an array with no NUL

// The array ends the string where it ends: the bytes after it are never read.
struct NoNul {
    char a[3];
    char after[3];
};

TEST(StringNoNul, LengthIsTheArraySize)
{
    NoNul s = {{'x', 'y', 'z'}, {'Q', 'Q', 0}};
    // Reading on into after would count x, y, z, Q, Q and give 5.
    EXPECT_EQ(c16::strlen(s.a).value(), 3);
    char with_nul[6] = "ab";
    EXPECT_EQ(c16::strlen(with_nul).value(), 2);
}

TEST(StringNoNul, CopiedAsFarAsTheArrayGoes)
{
    NoNul s = {{'x', 'y', 'z'}, {'Q', 'Q', 0}};
    char d[8] = "-------";
    c16::strcpy(d, s.a);
    // The NUL goes in at index 3, the dashes at 4 to 6 stay, and the last NUL is the one d began
    // with.
    EXPECT_EQ(std::string(d, sizeof d), "xyz\0---\0"s);
    char e[8] = "ab";
    c16::strcat(e, s.a);
    EXPECT_EQ(std::string(e, 6), "abxyz\0"s);
}

TEST(StringNoNul, ComparedAsIfItEndedThere)
{
    NoNul s = {{'x', 'y', 'z'}, {'Q', 'Q', 0}};
    EXPECT_EQ(c16::strcmp(s.a, "xyz"), 0);
    // A comparison that ran on into after would see xyzQQ, which sorts after xyzQ, and the sign
    // would be reversed.
    EXPECT_LT(c16::strcmp(s.a, "xyzQ"), 0);
    EXPECT_GT(c16::strcmp("xyzQ", s.a), 0);
}

}  // namespace
