// The input engine: format, input bytes, the values stored, the count
// returned and what stays unread.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "c16/c16.hpp"
#include "print_to_memory.hpp"
#include "stream.hpp"

namespace {

using c16::Double;
using c16::Float;
using c16::Int;
using c16::Long;

// Input bytes on a stream of their own.
class In {
public:
    // data_ is declared before f_, so the bytes are already in place when their address and size
    // go to open_memory. The size is passed separately because the input may hold any byte value.
    explicit In(std::string bytes)
        : data_(std::move(bytes)), f_(c16::detail::open_memory(data_.data(), data_.size(), nullptr))
    {
    }
    // The destructor body runs before the members are destroyed, so the stream is closed while
    // data_ still exists.
    ~In() { c16::detail::close_memory(f_); }
    // A copy would hold the same f_, and both destructors would close it.
    In(const In&) = delete;
    In& operator=(const In&) = delete;

    // type_identity_t keeps the format out of template deduction, so A comes from the destinations
    // alone and a string literal can convert to the matching ScanFormat. An array passed by name
    // deduces as a reference such as char(&)[10], which keeps its length in the type; &v deduces
    // as a plain pointer.
    template <class... A>
    int scan(c16::ScanFormat<std::type_identity_t<A>...> format, A&&... dests)
    {
        return c16::fscanf(f_, format, static_cast<A&&>(dests)...);
    }
    int getc() { return c16::getc(f_); }
    // Everything left unread, taken character by character.
    std::string rest()
    {
        std::string s;
        // The end is a negative int, while byte 0xff arrives as 255, so the test must be made on
        // the int before the cast to char. Since getc drops CRs and stops at byte 26, no expected
        // rest holds a CR or anything after that byte. The loop empties the stream, so it has to
        // be a test's last look at the input.
        for (int c; (c = c16::getc(f_)) >= 0;) s += static_cast<char>(c);
        return s;
    }
    // For calls that take the stream itself, such as feof and vscan. The In object still owns it
    // and closes it.
    c16::FILE* stream() { return f_; }

private:
    // Must stay declared ahead of f_, because members are initialised in declaration order.
    std::string data_;
    c16::FILE* f_;
};

// No row expects a read to store 999, so finding it afterwards shows that the destination was left
// alone.
constexpr int unset = 999;  // what a destination holds before a read

// Comparing bit patterns is stricter than ==, which treats 0.0 and -0.0 as equal.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

testing::Matcher<const std::string&> stderr_is(const char* text)
{
    // A bare string given to a death test is taken as a regular expression, in which the dots of a
    // message match any character. A matcher built from std::string demands the exact text of the
    // whole of stderr.
    return testing::Matcher<const std::string&>(std::string(text));
}

// ------------------------------------------------------------ integers

struct IntRead {
    const char* input;
    // The result of the scan: the number of fields stored, 0 when a character refuses the first
    // field, or -1 when the data end before anything is stored or refused.
    int count;
    int value;
    const char* rest;
};

TEST(ScanEngine, IntegerKeepsTheLow16BitsOfA32BitAccumulation)
{
    // The values follow from keeping 16 bits as a signed number: 70000 - 65536 = 4464, 64537 -
    // 65536 = -999, and -32769 + 65536 = 32767. 123456789 leaves 52501 modulo 65536, which is
    // -13035. 4294967296 has already wrapped to 0 in the 32-bit accumulation. A sign is consumed
    // even when no digit follows, so "- 5" leaves " 5".
    const IntRead cases[] = {
        {"123", 1, 123, ""},
        {"  \t\n\v\f-45x", 1, -45, "x"},
        {"+7 ", 1, 7, " "},
        {"00012", 1, 12, ""},
        {"65535", 1, -1, ""},
        {"64537", 1, -999, ""},
        {"70000", 1, 4464, ""},
        {"-32769", 1, 32767, ""},
        {"123456789", 1, -13035, ""},
        {"4294967295", 1, -1, ""},
        {"4294967296", 1, 0, ""},
        {"4294967297", 1, 1, ""},
        {"3.7", 1, 3, ".7"},
        {"1\r2\r\n", 1, 12, "\n"},  // every CR is dropped
        {"abc", 0, unset, "abc"},
        {"- 5", 0, unset, " 5"},
        {"-x", 0, unset, "x"},
        {"-", -1, unset, ""},  // the data end before a field
        {"", -1, unset, ""},
        {" \n\t ", -1, unset, ""},
        {"\x1a"
         "5",
         -1, unset, ""},  // byte 26 ends the data
        {"12\x1a"
         "34",
         1, 12, ""},
    };
    for (const IntRead& c : cases) {
        In in(c.input);
        Int v = unset;
        // The scan has to run before the value and the rest are looked at. EXPECT rather than
        // ASSERT lets the remaining rows run after a failure, and the quoted input tells which row
        // it was.
        EXPECT_EQ(in.scan("%d", &v), c.count) << '"' << c.input << '"';
        EXPECT_EQ(v, c.value) << '"' << c.input << '"';
        EXPECT_EQ(in.rest(), c.rest) << '"' << c.input << '"';
    }
}

struct PairRead {
    const char* input;
    int count;
    // y stays at unset in the rows where only the first field is stored.
    int x, y;
    const char* rest;
};

TEST(ScanEngine, WidthCountsTheSignAndLeavesTheRest)
{
    // In "+1234567" the sign uses one of the two places of %2d, so x is 1; %4d then takes 2345 and
    // leaves 67. In "1 -" the data end after the second sign, yet the result is 1 and not -1,
    // because one field was already stored.
    const PairRead cases[] = {
        {"6789 4321\n", 2, 67, 89, " 4321\n"},
        {"6789\n", 2, 67, 89, "\n"},
        {"-5 7", 2, -5, 7, ""},
        {"12345", 2, 12, 345, ""},
        {"+1234567", 2, 1, 2345, "67"},
        {"1", 1, 1, unset, ""},
        {"1 x", 1, 1, unset, "x"},
        {"1 -", 1, 1, unset, ""},
    };
    for (const PairRead& c : cases) {
        In in(c.input);
        Int x = unset, y = unset;
        // The blank in the format also matches no white space at all, which is how "6789" splits
        // into 67 and 89.
        EXPECT_EQ(in.scan("%2d %4d", &x, &y), c.count) << '"' << c.input << '"';
        EXPECT_EQ(x, c.x) << '"' << c.input << '"';
        EXPECT_EQ(y, c.y) << '"' << c.input << '"';
        EXPECT_EQ(in.rest(), c.rest) << '"' << c.input << '"';
    }
}

// Five reads, each taking what the one before it left.
TEST(ScanEngine, WhatOneReadLeavesTheNextTakes)
{
    In in("1 2 3\n6789 4321\n44 66\n123456789\n123 456\n");
    Int a, b, c, x, y, p, q, r;
    // %*d reads the 2 without storing or counting it, so b receives the 3 and the count is 2.
    EXPECT_EQ(in.scan("%d %*d %d", &a, &b), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    // c is passed to no read; this expects a default-constructed Int to equal 0.
    EXPECT_EQ(c, 0);
    // The newline left behind the 3 is skipped as white space before the field, and does not count
    // towards its width.
    EXPECT_EQ(in.scan("%2d %4d", &x, &y), 2);
    EXPECT_EQ(x, 67);
    EXPECT_EQ(y, 89);
    // Takes the 4321 left on the second line and goes over the line end to 44. A line end is no
    // boundary for %d.
    EXPECT_EQ(in.scan("%d %d", &a, &x), 2);
    EXPECT_EQ(a, 4321);
    EXPECT_EQ(x, 44);
    // The 66 left over ends at the newline, short of its width of 3. The next two fields split
    // 123456789 into 1234 and 567, and 89 stays for the following read.
    EXPECT_EQ(in.scan("%3d %4d %3d", &p, &q, &r), 3);
    EXPECT_EQ(p, 66);
    EXPECT_EQ(q, 1234);
    EXPECT_EQ(r, 567);
    EXPECT_EQ(in.scan("%d %d", &x, &y), 2);
    EXPECT_EQ(x, 89);
    EXPECT_EQ(y, 123);
    EXPECT_EQ(in.rest(), " 456\n");

    // The same format on nine digits alone: 3 and 4 digits, then the 2 that remain, fewer than the
    // last width allows.
    In nine("123456789");
    EXPECT_EQ(nine.scan("%3d %4d %3d", &p, &q, &r), 3);
    EXPECT_EQ(p, 123);
    EXPECT_EQ(q, 4567);
    EXPECT_EQ(r, 89);
}

// Field widths up to the largest a format may give, 32767; in a format the
// compile-time check refuses, given to the engine as it is, a larger number
// counts as 32767, whatever its digits.
TEST(ScanEngine, FieldWidthsUpTo32767)
{
    In in("abcdefgh 123456789 wxyz!");
    // four has no room for a NUL and needs none, as %c stores none. Its size, not the width of
    // 32767, ends the last field after "wxyz", so "!" stays unread.
    char s[10], four[4];
    Long l = unset;
    EXPECT_EQ(in.scan("%32767s %32767ld %32767c", s, &l, four), 3);
    EXPECT_STREQ(s, "abcdefgh");
    EXPECT_EQ(l.value(), 123456789);
    EXPECT_EQ(std::string(four, 4), "wxyz");
    EXPECT_EQ(in.rest(), "!");

    // Calling vscan with a plain const char* goes round ScanFormat and its compile-time check, so
    // the engine meets the oversized width itself. The final 1 is the number of destinations.
    auto unchecked = [](In& in, const char* format, c16::detail::ScanDest d) {
        return c16::detail::vscan(in.stream(), format, std::strlen(format), &d, 1);
    };
    In word("abcdefgh ");
    // 4294967297 is 2^32 + 1. A width kept in 32 wrapping bits would become 1 and store only "a".
    EXPECT_EQ(unchecked(word, "%4294967297s", c16::detail::scan_dest(s)), 1);
    EXPECT_STREQ(s, "abcdefgh");
    In number("123456789 ");
    // 4294967299 is 2^32 + 3, so a wrapped width would stop after 123.
    EXPECT_EQ(unchecked(number, "%4294967299ld", c16::detail::scan_dest(&l)), 1);
    EXPECT_EQ(l.value(), 123456789);
}

TEST(ScanEngine, LongStores32Bits)
{
    // 65535 stays positive here, where %d gives -1. The sign changes only at bit 31: 2147483648
    // becomes -2147483648 and 4294967295 becomes -1.
    const struct {
        const char* input;
        int count;
        long value;
    } cases[] = {
        {"987654", 1, 987654},
        {"-70000", 1, -70000},
        {"65535", 1, 65535},
        {"2147483647", 1, 2147483647},
        {"2147483648", 1, -2147483648L},
        {"4294967295", 1, -1},
        {"x", 0, unset},
    };
    for (const auto& c : cases) {
        In in(c.input);
        Long v = unset;
        EXPECT_EQ(in.scan("%ld", &v), c.count) << c.input;
        EXPECT_EQ(v.value(), c.value) << c.input;
    }
}

// ------------------------------------------------------------ reals

const float finf = HUGE_VALF;
const double dinf = HUGE_VAL;

TEST(ScanEngine, FloatIsTheNearestValue)
{
    // 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one, 16777216. The
    // smallest denormal is 0x1p-149, about 1.4e-45: 1.5e-45 rounds to it, while 1e-46 is less than
    // half of it and gives 0. A second point ends the field, so "1.2.3" leaves ".3".
    const struct {
        const char* input;
        int count;
        float value;
        const char* rest;
    } cases[] = {
        {"123.456789", 1, 123.456789f, ""},
        {"0.005", 1, 0.005f, ""},
        {"5", 1, 5.0f, ""},
        {" 12.5\n", 1, 12.5f, "\n"},
        {"3e2", 1, 300.0f, ""},
        {"1.5E-3", 1, 1.5e-3f, ""},
        {"2e+3x", 1, 2000.0f, "x"},
        {"-2.5", 1, -2.5f, ""},
        {"+.5", 1, 0.5f, ""},
        {"5.", 1, 5.0f, ""},
        {".25x", 1, 0.25f, "x"},
        {"3.45x", 1, 3.45f, "x"},
        {"1.2.3", 1, 1.2f, ".3"},
        {"7e2.5", 1, 700.0f, ".5"},
        {"0.0", 1, 0.0f, ""},
        {"16777217", 1, 16777216.0f, ""},
        {"3.4028234e38", 1, FLT_MAX, ""},
        // Beyond the range an infinity of the sign; below the smallest
        // denormal 0; in between a denormal.
        {"1e39", 1, finf, ""},
        {"-1e39", 1, -finf, ""},
        {"3.5e38", 1, finf, ""},
        {"1e-50", 1, 0.0f, ""},
        {"1e-46", 1, 0.0f, ""},
        {"1e-40", 1, 1e-40f, ""},
        {"1.5e-45", 1, 0x1p-149f, ""},
        {"1.2e-38", 1, 1.2e-38f, ""},
        // No other spellings.
        {"inf", 0, unset, "inf"},
        {"nan", 0, unset, "nan"},
        {"0x10", 1, 0.0f, "x10"},
        {"e5", 0, unset, "e5"},
        {"-", -1, unset, ""},
        {".", -1, unset, ""},
        {"", -1, unset, ""},
    };
    for (const auto& c : cases) {
        In in(c.input);
        Float v = unset;
        EXPECT_EQ(in.scan("%f", &v), c.count) << c.input;
        // stored() gives the value without the fault that using a denormal raises, which the 1e-40
        // row depends on. Where nothing is read, unset converts to 999.0f on both sides.
        EXPECT_EQ(bits(v.stored()), bits(c.value)) << c.input << ": " << v.stored();
        EXPECT_EQ(in.rest(), c.rest) << c.input;
        // The first stream has been emptied by rest(), so the second conversion needs one of its
        // own.
        In e(c.input);  // %e reads the same
        Float w = unset;
        EXPECT_EQ(e.scan("%e", &w), c.count) << c.input;
        EXPECT_EQ(bits(w.stored()), bits(c.value)) << c.input;
    }
}

TEST(ScanEngine, DoubleIsTheNearestValue)
{
    // 1e-310 lies below DBL_MIN but is still a denormal; 1e-330 is below the smallest denormal,
    // about 4.9e-324, and gives 0. The twenty-digit integer needs more than 53 bits and is
    // rounded.
    const struct {
        const char* input;
        int count;
        double value;
    } cases[] = {
        {"123.456789", 1, 123.456789},
        {"0.005", 1, 0.005},
        {"0.1", 1, 0.1},
        {"-7", 1, -7.0},
        {"12345678901234567890", 1, 12345678901234567890.0},
        {"1.7976931348623157e308", 1, DBL_MAX},
        {"2.2250738585072014e-308", 1, DBL_MIN},
        {"1e309", 1, dinf},
        {"-1e309", 1, -dinf},
        {"1e-330", 1, 0.0},
        {"1e-310", 1, 1e-310},
        {"inf", 0, unset},
    };
    for (const auto& c : cases) {
        In in(c.input);
        Double v = unset;
        EXPECT_EQ(in.scan("%lf", &v), c.count) << c.input;
        EXPECT_EQ(bits(v.stored()), bits(c.value)) << c.input << ": " << v.stored();
        In e(c.input);
        Double w = unset;
        EXPECT_EQ(e.scan("%le", &w), c.count) << c.input;
        EXPECT_EQ(bits(w.stored()), bits(c.value)) << c.input;
    }
}

TEST(ScanEngine, RealWidths)
{
    Float x;
    Double d;
    In a("12345");
    EXPECT_EQ(a.scan("%3f", &x), 1);
    EXPECT_EQ(x.stored(), 123.0f);
    EXPECT_EQ(a.rest(), "45");
    // The sign and the point count towards the width: four characters make "-1.2" and the 5 stays.
    In b("-1.25");
    EXPECT_EQ(b.scan("%4f", &x), 1);
    EXPECT_EQ(x.stored(), -1.2f);
    EXPECT_EQ(b.rest(), "5");
    // The exponent's letter and sign count as well, so this field is exactly four characters long.
    In c("1e+5");
    EXPECT_EQ(c.scan("%4lf", &d), 1);
    EXPECT_EQ(d.stored(), 1e5);
}

TEST(ScanEngine, RealsReadAndPrintedBack)
{
    In in("123.456789 0.005\n123.456789 0.005\n");
    Float x, y;
    Double p, q;
    std::string out;
    // With no input bytes and a string given, the stream collects what is printed into out.
    c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
    EXPECT_EQ(in.scan("%f %e", &x, &y), 2);
    c16::fprintf(f, "x = %f\ny = %f\n\n", x, y);
    EXPECT_EQ(in.scan("%lf %lf", &p, &q), 2);
    c16::fprintf(f, "\np = %lf\nq = %e", p, q);
    c16::fprintf(f, "\n\np = %.12lf\nq = %.12e", p, q);
    In big("1e39 -1e39");
    EXPECT_EQ(big.scan("%f %e", &x, &y), 2);
    c16::fprintf(f, "|%f|%e|", x, y);
    c16::detail::close_memory(f);
    // The float nearest to 123.456789 prints as 123.456787 to six places, while the double keeps
    // all the digits, even at twelve places. Each \n in a format comes out as CR LF, and
    // infinities print with their sign.
    EXPECT_EQ(out,
              "x = 123.456787\r\ny = 0.005000\r\n\r\n"
              "\r\np = 123.456789\r\nq = 5.000000e-03"
              "\r\n\r\np = 123.456789000000\r\nq = 5.000000000000e-03"
              "|+INF|-INF|");
}

// googletest runs suites whose names end in DeathTest before the others.
TEST(ScanEngineDeathTest, AStoredDenormalFaultsWhenUsed)
{
    In in("1e-40 1e-310");
    Float x;
    Double d;
    // Reading the denormals succeeds and counts both; the fault comes only when a value is used,
    // here by printing it.
    EXPECT_EQ(in.scan("%f %lf", &x, &d), 2);
    Float copy = x;  // copying is no use
    EXPECT_EQ(copy.stored(), 1e-40f);
    constexpr const char* denormal = "Floating point error: Denormal.\r\nAbnormal program termination\r\n";
    // EXPECT_EXIT runs the statement in a child process, so the exit with code 3 leaves this test
    // alive for the next check.
    EXPECT_EXIT(c16::fprintf(c16::stderr, "%f", x), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(c16::fprintf(c16::stderr, "%e", d), testing::ExitedWithCode(3), stderr_is(denormal));
}

// ------------------------------------------------------------ strings and characters

struct TextRead {
    const char* input;
    int count;
    // A std::string because the expected bytes include NULs and whatever lies behind them.
    std::string stored;  // the bytes of the destination after the read
    const char* rest;
};

// A destination filled with Z before each read shows every byte stored.
template <std::size_t N>
void fill(char (&s)[N])
{
    // The last byte is a NUL, not a Z, so a full-length expected value ends in \0 even when the
    // read did not reach that far.
    std::memset(s, 'Z', N - 1);
    s[N - 1] = 0;
}
template <std::size_t N>
std::string bytes(const char (&s)[N])
{
    // Giving the length keeps embedded NULs; building from the pointer alone would stop at the
    // first.
    return std::string(s, N);
}

TEST(ScanEngine, StringSkipsWhiteSpaceAndStoresWhatFits)
{
    using namespace std::string_literals;
    // Every stored value spells out all 10 bytes, and the s suffix keeps its NULs. Nine characters
    // and the NUL are the most that fit, so "abcdefghijkl" leaves "jkl". A CR inside a word
    // vanishes without ending it. When the data end before a field, not even a NUL is written.
    const TextRead cases[] = {
        {"  hello world", 1, "hello\0ZZZ\0"s, " world"},
        {"\t\v\f\n x\n", 1, "x\0ZZZZZZZ\0"s, "\n"},
        {"abcdefghijkl", 1, "abcdefghi\0"s, "jkl"},
        {"\xe9t\xe9 ", 1, "\xe9t\xe9\0ZZZZZ\0"s, " "},
        {"a\r\nb", 1, "a\0ZZZZZZZ\0"s, "\nb"},
        {"ab\rcd", 1, "abcd\0ZZZZ\0"s, ""},
        {"", -1, "ZZZZZZZZZ\0"s, ""},
        {"   ", -1, "ZZZZZZZZZ\0"s, ""},
        {"ab\x1a"
         "cd",
         1, "ab\0ZZZZZZ\0"s, ""},
    };
    for (const TextRead& c : cases) {
        In in(c.input);
        char s[10];
        fill(s);
        EXPECT_EQ(in.scan("%s", s), c.count) << '"' << c.input << '"';
        EXPECT_EQ(bytes(s), c.stored) << '"' << c.input << '"';
        EXPECT_EQ(in.rest(), c.rest) << '"' << c.input << '"';
    }
    // A width, and an array too small for the field: the rest stays.
    In in("abcdef abcdef");
    char small[4], wide[10];
    EXPECT_EQ(in.scan("%3s", wide), 1);
    EXPECT_STREQ(wide, "abc");
    // "def" ends at the blank and just fits small with its NUL. The second %s skips that blank and
    // takes the next word.
    EXPECT_EQ(in.scan("%s%s", small, wide), 2);
    EXPECT_STREQ(small, "def");
    EXPECT_STREQ(wide, "abcdef");
    In cut("abcdef");
    // Here the array alone sets the limit: three characters and the NUL, with the rest left
    // unread.
    EXPECT_EQ(cut.scan("%s", small), 1);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(cut.rest(), "def");
}

TEST(ScanEngine, CharacterTakesWhiteSpaceAndStoresNoNul)
{
    const struct {
        const char* input;
        int count;
        char value;
        const char* rest;
    } cases[] = {
        {" x", 1, ' ', "x"},
        {"\n", 1, '\n', ""},
        {"\r\nA", 1, '\n', "A"},
        {"\xff", 1, static_cast<char>(0xff), ""},
        {"", -1, 'Q', ""},
        {"\x1a"
         "x",
         -1, 'Q', ""},
    };
    for (const auto& c : cases) {
        In in(c.input);
        char v = 'Q';
        EXPECT_EQ(in.scan("%c", &v), c.count) << '"' << c.input << '"';
        EXPECT_EQ(v, c.value) << '"' << c.input << '"';
        EXPECT_EQ(in.rest(), c.rest) << '"' << c.input << '"';
    }
    char v = 'Q';
    In blank("  \n\t x");
    // The blank in the format skips the white space that %c by itself would take.
    EXPECT_EQ(blank.scan(" %c", &v), 1);
    EXPECT_EQ(v, 'x');

    using namespace std::string_literals;
    char four[5];
    fill(four);
    In three("ab cd");
    // The blank is stored like any other character. The Z behind it shows that no NUL was written.
    EXPECT_EQ(three.scan("%3c", four), 1);
    EXPECT_EQ(bytes(four), "ab Z\0"s);
    EXPECT_EQ(three.rest(), "cd");

    // A line end among them is stored as its newline alone.
    fill(four);
    In line_end("a\r\nbc");
    // The CR is dropped before characters are counted, so three characters use up four input
    // bytes.
    EXPECT_EQ(line_end.scan("%3c", four), 1);
    EXPECT_EQ(bytes(four), "a\nbZ\0"s);
    EXPECT_EQ(line_end.rest(), "c");
    fill(four);
    In line_ends("\r\n\r\nab");
    EXPECT_EQ(line_ends.scan("%4c", four), 1);
    EXPECT_EQ(bytes(four), "\n\nab\0"s);

    char two[2];
    In wider("abcde");
    // The array holds two characters, so the width of 5 is cut to 2. The count is still 1 and the
    // surplus stays on the stream.
    EXPECT_EQ(wider.scan("%5c", two), 1);
    EXPECT_EQ(bytes(two), "ab");
    EXPECT_EQ(wider.rest(), "cde");

    char a, b, c;
    In crlf("a\r\nb");
    EXPECT_EQ(crlf.scan("%c%c%c", &a, &b, &c), 3);
    EXPECT_EQ(std::string({a, b, c}), "a\nb");
}

TEST(ScanEngine, ScansetsWithComplementsAndRanges)
{
    using namespace std::string_literals;
    char s[10];
    auto row = [&](auto read, const char* input, int count, const std::string& stored, const char* rest) {
        In in(input);
        fill(s);
        EXPECT_EQ(read(in), count) << '"' << input << '"';
        EXPECT_EQ(bytes(s), stored) << '"' << input << '"';
        EXPECT_EQ(in.rest(), rest) << '"' << input << '"';
    };
    auto lower = [&](In& in) { return in.scan("%[a-z]", s); };
    row(lower, "abc1", 1, "abc\0ZZZZZ\0"s, "1");
    row(lower, " abc", 0, "\0ZZZZZZZZ\0"s, " abc");  // no white space skipped; an empty match
    row(lower, "abcdefghijkl", 1, "abcdefghi\0"s, "jkl");
    row(lower, "zaz{", 1, "zaz\0ZZZZZ\0"s, "{");  // a range holds both its ends
    row(lower, "`a", 0, "\0ZZZZZZZZ\0"s, "`a");  // and nothing below them
    row(lower, "", -1, "ZZZZZZZZZ\0"s, "");
    auto line = [&](In& in) { return in.scan("%[^\n]", s); };
    row(line, "hi there\nnext", 1, "hi there\0\0"s, "\nnext");
    row(line, "\nx", 0, "\0ZZZZZZZZ\0"s, "\nx");
    row(line, "\xe9\xff\n", 1, "\xe9\xff\0ZZZZZZ\0"s, "\n");
    row([&](In& in) { return in.scan("%3[a-z]", s); }, "abcdef", 1, "abc\0ZZZZZ\0"s, "def");
    row([&](In& in) { return in.scan("%[]a]", s); }, "]]a b", 1, "]]a\0ZZZZZ\0"s, " b");
    row([&](In& in) { return in.scan("%[a-]", s); }, "a-b", 1, "a-\0ZZZZZZ\0"s, "b");
    row([&](In& in) { return in.scan("%[A-Z0-9]", s); }, "AB12cd", 1, "AB12\0ZZZZ\0"s, "cd");
    row([&](In& in) { return in.scan("%[A-Z0-9]", s); }, "Z9A0@", 1, "Z9A0\0ZZZZ\0"s, "@");
    row([&](In& in) { return in.scan("%[^a-c]", s); }, "xyzabc", 1, "xyz\0ZZZZZ\0"s, "abc");
    row([&](In& in) { return in.scan("%[^a-c]", s); }, "`dc", 1, "`d\0ZZZZZZ\0"s, "c");
    row([&](In& in) { return in.scan("%[^ ]", s); }, "a b", 1, "a\0ZZZZZZZ\0"s, " b");
    row([&](In& in) { return in.scan("%[a-z ]", s); }, "new rd, x", 1, "new rd\0ZZ\0"s, ", x");
    row([&](In& in) { return in.scan("%[a-z ]", s); }, "Main rd", 0, "\0ZZZZZZZZ\0"s, "Main rd");

    // The caret makes the complement; in the input it is a character like any
    // other: a line holds it, and the rest of a word cut to its array drops it.
    char address[80];
    In line_with_caret("12^3 Main Road\nx");
    EXPECT_EQ(line_with_caret.scan("%[^\n]", address), 1);
    EXPECT_STREQ(address, "12^3 Main Road");
    EXPECT_EQ(line_with_caret.rest(), "\nx");
    char four[4], next[10];
    In word_with_caret("abcde^fg next");
    EXPECT_EQ(word_with_caret.scan("%s" C16_REST_OF_WORD " %s", four, next), 2);
    EXPECT_STREQ(four, "abc");
    EXPECT_STREQ(next, "next");

    // An empty match stores "", counts nothing and goes on.
    char c = 'Q';
    In empty("\nx");
    fill(s);
    EXPECT_EQ(empty.scan("%[^\n]%c", s, &c), 1);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(empty.rest(), "x");
    Int n = unset;
    In digits("123");
    EXPECT_EQ(digits.scan("%[a-z]%d", s, &n), 1);
    EXPECT_EQ(n, 123);
}

// ------------------------------------------------------------ counts, suppression, the end

TEST(ScanEngine, SuppressedFieldsAreReadButNotCounted)
{
    Int n = unset;
    char s[10] = "";
    char c = 'Q';
    Double d;
    In a("1 2");
    EXPECT_EQ(a.scan("%*d %d", &n), 1);
    EXPECT_EQ(n, 2);
    In b("ab cd");
    EXPECT_EQ(b.scan("%*s %s", s), 1);
    EXPECT_STREQ(s, "cd");
    In e("ab");
    EXPECT_EQ(e.scan("%*c%c", &c), 1);
    EXPECT_EQ(c, 'b');
    In f("1.5 2.5");
    EXPECT_EQ(f.scan("%*f %lf", &d), 1);
    EXPECT_EQ(d.stored(), 2.5);
    In g("skip me\nX");
    // A suppressed scanset takes no destination, so &c belongs to %c.
    EXPECT_EQ(g.scan("%*[^\n]%c", &c), 1);
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(g.rest(), "X");
    In h("5 ");
    // A suppressed field that was read gives 0, whereas the empty input below gives -1.
    EXPECT_EQ(h.scan("%*d"), 0);
    EXPECT_EQ(h.rest(), " ");
    In i("");
    EXPECT_EQ(i.scan("%*d"), -1);
}

TEST(ScanEngine, CountsTheFieldsStored)
{
    // Once a field has been stored, running out of data returns the count so far: "12" gives 1 and
    // "12 3.45" gives 2. A refused character ends the whole scan, so in "12 abc x" neither the
    // float nor the character is touched.
    const struct {
        const char* input;
        int count;
        int a;
        float b;
        char c;
        const char* rest;
    } cases[] = {
        {"12 3.45 x", 3, 12, 3.45f, 'x', ""},
        {"12 3.45x", 3, 12, 3.45f, 'x', ""},
        {"1 2 3\n", 3, 1, 2.0f, '3', "\n"},
        {"12\n\n 3.45\n\n  x", 3, 12, 3.45f, 'x', ""},
        {"12 abc x", 1, 12, -1.0f, 'Q', "abc x"},
        {"x", 0, unset, -1.0f, 'Q', "x"},
        {"12", 1, 12, -1.0f, 'Q', ""},
        {"12 3.45", 2, 12, 3.45f, 'Q', ""},
        {"", -1, unset, -1.0f, 'Q', ""},
        {"\x1a"
         "12 3 x",
         -1, unset, -1.0f, 'Q', ""},
    };
    for (const auto& c : cases) {
        In in(c.input);
        Int a = unset;
        // -1 marks a float that was not stored, as no row reads that value.
        Float b = -1;
        char ch = 'Q';
        EXPECT_EQ(in.scan("%d %f %c", &a, &b, &ch), c.count) << '"' << c.input << '"';
        EXPECT_EQ(a, c.a) << '"' << c.input << '"';
        EXPECT_EQ(b.stored(), c.b) << '"' << c.input << '"';
        EXPECT_EQ(ch, c.c) << '"' << c.input << '"';
        EXPECT_EQ(in.rest(), c.rest) << '"' << c.input << '"';
    }
    Int x = unset, y = unset;
    In comma("1,2");
    EXPECT_EQ(comma.scan("%d,%d", &x, &y), 2);
    EXPECT_EQ(y, 2);
    In other("1;2");
    // The literal comma does not match the semicolon, which stays unread along with everything
    // after it.
    EXPECT_EQ(other.scan("%d,%d", &x, &y), 1);
    EXPECT_EQ(other.rest(), ";2");
    In percent("5%");
    // %% takes a percent sign from the input and adds nothing to the count.
    EXPECT_EQ(percent.scan("%d%%", &x), 1);
    EXPECT_EQ(percent.rest(), "");
}

TEST(ScanEngine, ARejectedCharacterBlocksNumbersUntilTakenAsText)
{
    In in("x5");
    Int n = unset;
    Float f = -1;
    char c = 'Q';
    EXPECT_EQ(in.scan("%d", &n), 0);
    // The refused x is still the next character, so repeating the read gives 0 again; only %c gets
    // past it.
    EXPECT_EQ(in.scan("%d", &n), 0);
    EXPECT_EQ(in.scan("%f", &f), 0);
    EXPECT_EQ(n, unset);
    EXPECT_EQ(f.stored(), -1.0f);
    EXPECT_EQ(in.scan("%c", &c), 1);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(in.scan("%d", &n), 1);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(in.scan("%d", &n), -1);
}

TEST(ScanEngine, TheDataEndAtByte26ForGood)
{
    // The literal is split because a hex escape takes in every hex digit that follows, so 34 would
    // become part of it.
    In in("12\x1a"
          "34\n");
    Int n = unset;
    EXPECT_EQ(in.scan("%d", &n), 1);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(in.scan("%d", &n), -1);
    // Reading again does not step over byte 26: the 34 behind it is never delivered, and text
    // conversions report the end just as numbers do.
    EXPECT_EQ(in.getc(), -1);
    EXPECT_EQ(in.getc(), -1);
    EXPECT_EQ(c16::feof(in.stream()), 1);
    char s[4] = "";
    EXPECT_EQ(in.scan("%s", s), -1);
    EXPECT_EQ(in.scan("%[^\n]", s), -1);
}

TEST(ScanEngine, GetcGivesBytesAsUnsignedAndDropsCr)
{
    In in("a\r\n\xff\x80\r");
    EXPECT_EQ(in.getc(), 'a');
    EXPECT_EQ(in.getc(), '\n');
    // Byte 0xff must come back as 255, since as a signed char it would be -1 and look like the
    // end.
    EXPECT_EQ(in.getc(), 255);
    EXPECT_EQ(in.getc(), 128);
    // The final CR is dropped too, so the end is reported at once.
    EXPECT_EQ(in.getc(), -1);
}

// ------------------------------------------------------------ the runs over the buffer, against one byte at a time

// %c, %s and the scansets take their characters in runs straight from the
// stream's buffer, sixteen bytes at a time where SSE2 is at hand, and skip
// white space over it. Each must mean what the bytes mean read one at a time:
// every CR dropped, the data ended at a byte 26. The reference below reads them
// so. Each special byte is put at every offset of three 16-byte blocks, in
// memory, in a file, and in a file where the field runs over the edge of the
// stream's 32 KB window.

// The bytes as a read of one at a time gives them.
class OneAtATime {
public:
    explicit OneAtATime(std::string bytes) : bytes_(std::move(bytes)) {}
    // The next character without taking it; -1 once the data have ended.
    int peek()
    {
        while (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
        if (pos_ >= bytes_.size() || bytes_[pos_] == 26) return -1;
        return static_cast<unsigned char>(bytes_[pos_]);
    }
    int get()
    {
        int c = peek();
        if (c >= 0) ++pos_;
        return c;
    }
    std::string rest()
    {
        std::string s;
        for (int c; (c = get()) >= 0;) s += static_cast<char>(c);
        return s;
    }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

bool white(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What a read leaves: the count, the destinations' bytes (filled with Z
// before it) and the characters still unread.
struct Outcome {
    int count = 0;
    std::string stored;
    std::string rest;
    bool operator==(const Outcome&) const = default;
};

// A char[n] filled with Z, as fill() leaves it, with `got` stored at its start.
std::string z_filled(std::size_t n, const std::string& got)
{
    std::string s(n - 1, 'Z');
    s += '\0';
    return s.replace(0, got.size(), got);
}

// The characters `keep` holds for, at most `limit` of them.
template <class Keep>
std::string take_while(OneAtATime& in, std::size_t limit, Keep keep)
{
    std::string got;
    for (int c; got.size() < limit && (c = in.peek()) >= 0 && keep(c);) got += static_cast<char>(in.get());
    return got;
}

// %Nc into char[n]: n characters, white space included, and no NUL; the data
// ending part way count nothing.
int chars_read(OneAtATime& in, std::size_t n, std::string& stored)
{
    std::string got = take_while(in, n, [](int) { return true; });
    stored += z_filled(n, got);
    return got.size() == n ? 1 : -1;
}

// %s into char[n], at most `limit` characters: white space skipped, then the
// word and a NUL.
int word_read(OneAtATime& in, std::size_t n, std::size_t limit, std::string& stored)
{
    while (in.peek() >= 0 && white(in.peek())) in.get();
    if (in.peek() < 0) {
        stored += z_filled(n, "");
        return -1;
    }
    stored += z_filled(n, take_while(in, limit, [](int c) { return !white(c); }) + '\0');
    return 1;
}

// %[^\n] into char[n]: no white space skipped, then the line and a NUL; an
// empty match counts nothing.
int line_read(OneAtATime& in, std::size_t n, std::string& stored)
{
    if (in.peek() < 0) {
        stored += z_filled(n, "");
        return -1;
    }
    std::string got = take_while(in, n - 1, [](int c) { return c != '\n'; });
    stored += z_filled(n, got + '\0');
    return got.empty() ? 0 : 1;
}

// One conversion, read by the engine into char arrays of these sizes, filled
// with Z; and as one byte at a time reads it, giving the count and adding the
// arrays' bytes to `stored`.
struct Shape {
    const char* format;
    std::vector<std::size_t> arrays;
    int (*reference)(OneAtATime& in, std::string& stored);
};

const Shape shapes[] = {
    {"%40c", {40}, [](OneAtATime& in, std::string& stored) { return chars_read(in, 40, stored); }},
    {"%s", {64}, [](OneAtATime& in, std::string& stored) { return word_read(in, 64, 63, stored); }},
    {"%10s", {64}, [](OneAtATime& in, std::string& stored) { return word_read(in, 64, 10, stored); }},
    // The word cut to its array, the rest of it dropped, then the next word.
    {"%s" C16_REST_OF_WORD " %s", {20, 64},
     [](OneAtATime& in, std::string& stored) {
         if (word_read(in, 20, 19, stored) < 0) {
             stored += z_filled(64, "");
             return -1;
         }
         take_while(in, std::string::npos, [](int c) { return !white(c); });
         return word_read(in, 64, 63, stored) > 0 ? 2 : 1;
     }},
    {"%[^\n]", {64}, [](OneAtATime& in, std::string& stored) { return line_read(in, 64, stored); }},
};

// The engine's read of a shape, as fscanf makes it: the count, the arrays'
// bytes, and what getc gives after it.
Outcome engine_read(c16::FILE* f, const Shape& shape)
{
    std::vector<std::string> arrays;
    std::vector<c16::detail::ScanDest> dests;
    for (std::size_t n : shape.arrays) arrays.push_back(z_filled(n, ""));
    for (std::string& a : arrays) dests.push_back({c16::detail::ScanClass::char_array, a.data(), a.size()});
    Outcome o;
    o.count = c16::detail::vscan(f, shape.format, std::strlen(shape.format), dests.data(), dests.size());
    for (const std::string& a : arrays) o.stored += a;
    for (int c; (c = c16::getc(f)) >= 0;) o.rest += static_cast<char>(c);
    return o;
}

struct Special {
    const char* name;
    std::string bytes;
};

// The bytes get() handles (CR, Ctrl-Z), the ones that end a word or a line,
// NUL, the caret, and bytes just outside the white-space range \t..\r.
const Special specials[] = {
    {"CR", "\r"},
    {"LF", "\n"},
    {"CR_LF", "\r\n"},
    {"three_CRs", "\r\r\r"},
    {"Ctrl-Z", "\x1a"},
    {"NUL", std::string(1, '\0')},
    {"blank", " "},
    {"tab", "\t"},
    {"VT", "\v"},
    {"FF", "\f"},
    {"caret", "^"},
    {"byte_8", "\b"},
    {"byte_14", "\x0e"},
    {"byte_137", "\x89"},
    {"byte_255", "\xff"},
};

// 64 characters that are none of the special bytes.
const std::string plain = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#";

std::string describe(const Outcome& o)
{
    return "count " + std::to_string(o.count) + ", stored \"" + visible(o.stored) + "\", rest \"" + visible(o.rest) +
           "\"";
}

class RunsOverTheBuffer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.dir().empty());
        // What a stream's buffer held before: a run that reads past the bytes
        // its window holds meets these.
        folder_.put("stale", std::string(256, 'q'));
    }

    // A file stream over the input, at `skip`: one getc loads the first window,
    // and the seek moves in it. With no skip the stream takes the place the
    // stale file's stream had, and so its buffer.
    c16::FILE* open(std::size_t skip) const
    {
        if (!skip) {
            c16::FILE* stale = c16::fopen(folder_.path("stale").c_str(), "r");
            while (c16::getc(stale) >= 0) {
            }
            c16::fclose(stale);
        }
        c16::FILE* f = c16::fopen(folder_.path("input").c_str(), "r");
        if (f && skip) {
            c16::getc(f);
            c16::fseek(f, c16::Long(static_cast<long>(skip)), 0);
        }
        return f;
    }

    TestFolder folder_;
};

TEST_F(RunsOverTheBuffer, MeanWhatTheBytesMeanOneAtATime)
{
    // A field that runs over the window's edge starts 20 bytes before it.
    const std::string lead(c16::FILE::capacity - 20, '.');
    const char* const places[] = {"memory", "a file", "a file, over the window's edge"};
    int failures = 0;
    for (const Special& sp : specials) {
        for (bool after_blanks : {false, true}) {
            for (std::size_t at = 0; at < 48; ++at) {
                // The special byte in the field, or after blanks before it.
                const std::string input = after_blanks ? std::string(at, ' ') + sp.bytes + plain
                                                       : std::string(plain).replace(at, sp.bytes.size(), sp.bytes);
                Outcome want[std::size(shapes)];
                for (std::size_t i = 0; i < std::size(shapes); ++i) {
                    OneAtATime ref(input);
                    want[i].count = shapes[i].reference(ref, want[i].stored);
                    want[i].rest = ref.rest();
                }
                for (int place = 0; place < 3; ++place) {
                    if (place > 0) folder_.put("input", place == 2 ? lead + input : input);
                    for (std::size_t i = 0; i < std::size(shapes); ++i) {
                        In in(input);
                        c16::FILE* f = place == 0 ? in.stream() : open(place == 2 ? lead.size() : 0);
                        ASSERT_NE(f, nullptr);
                        const Outcome got = engine_read(f, shapes[i]);
                        if (place > 0) c16::fclose(f);
                        if (got != want[i] && ++failures <= 10)
                            ADD_FAILURE() << visible(shapes[i].format) << " with " << sp.name << " at " << at
                                          << (after_blanks ? " after blanks" : " in the field") << ", in "
                                          << places[place] << ":\n  got  " << describe(got) << "\n  want "
                                          << describe(want[i]);
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
