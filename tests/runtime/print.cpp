// The output engine: format, value, expected bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "c16/c16.hpp"
#include "data_space.hpp"
#include "stream.hpp"
#include "print_to_memory.hpp"

namespace {

using c16::Double;
using c16::Float;
using c16::Int;
using c16::Long;
using c16::Unsigned;

// The got string is filled while the row list is being built, so every print call of a table has
// finished before check compares anything. The comparison with want stops at its first NUL, so an
// expected text cannot hold one.
struct Row {
    const char* format;
    std::string got;
    const char* want;
};
// The expected text comes first so that the formats line up behind it. The format is expanded
// twice, once to be kept for the failure message and once to be printed, so it should be a plain
// literal. __VA_OPT__ drops the comma for rows such as "%%" that have no arguments.
#define ROW(want, format, ...) Row{format, print(format __VA_OPT__(, ) __VA_ARGS__), want}

// EXPECT_EQ goes on after a mismatch, so one run reports every wrong row of a table along with its
// format.
void check(const std::vector<Row>& rows)
{
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << "format \"" << r.format << "\"";
}

TEST(PrintEngine, Integers)
{
    // Int has 16 bits, so 54321 wraps to 54321 - 65536 = -11215 and Int(-1) turned into Unsigned
    // gives 65535. Zero padding goes between the sign and the digits, as in -0042, and the flag
    // '-' overrides the flag '0'. A width smaller than the text never cuts it.
    check({
        ROW("12345", "%d", Int(12345)),
        ROW("     12345", "%10d", Int(12345)),
        ROW("0000012345", "%010d", Int(12345)),
        ROW("12345     ", "%-10d", Int(12345)),
        ROW("12345", "%3d", Int(12345)),
        ROW("  -42", "%5d", Int(-42)),
        ROW("-0042", "%05d", Int(-42)),
        ROW("-42  ", "%-05d", Int(-42)),
        ROW("-32768", "%d", Int(-32768)),
        ROW("-11215", "%d", Int(54321)),
        ROW("0", "%d", Int(0)),
        ROW("65", "%d", 'A'),
        ROW("    987654", "%10ld", Long(987654L)),
        ROW("   -987654", "%10ld", -Long(987654L)),
        ROW("-2147483648", "%ld", Long(-2147483648L)),
        ROW("0001234567", "%010ld", Long(1234567L)),
        ROW("54321", "%u", Unsigned(54321)),
        ROW("65535", "%u", Unsigned(Int(-1))),
        ROW("0000042", "%07u", Unsigned(42)),
        ROW("42     ", "%-7u", Unsigned(42)),
        // Width and precision from arguments, the width first.
        ROW("   42", "%*d", 5, Int(42)),
        ROW("42   ", "%*d", -5, Int(42)),
        ROW("  -987654|", "%*ld|", Int(9), Long(-987654L)),
    });
}

TEST(PrintEngine, CharactersAndText)
{
    char x = 'A';
    // %c keeps only the low byte of its argument: 256 + 'A' is 321, which prints as 'A'. The CR LF
    // translation applies to a newline that arrives through %c just as to one in the format.
    check({
        ROW("A", "%c", x),
        ROW("  A", "%3c", x),
        ROW("    A", "%5c", x),
        ROW("A  ", "%-3c", x),
        ROW("A", "%c", Int(256 + 'A')),
        ROW("[\xe9]", "[%c]", static_cast<char>(0xe9)),
        ROW("%", "%%"),
        ROW("100%", "%d%%", Int(100)),
        ROW("a\r\nb\r\n", "a\nb\n"),
        ROW("\r\n\r\n", "\n%c", '\n'),
        ROW("\t|", "\t|"),
    });
}

TEST(PrintEngine, Strings)
{
    static char name[20] = "MINT CLOVE BASIL";
    // The pointer needs its type here, since a bare nullptr would not say that the argument is
    // text.
    const char* null = nullptr;
    // A char array with no NUL is read only to its end.
    struct {
        // These three characters fill the array, and b follows directly after it. Reading a as a
        // NUL-terminated string would therefore run on and give "abcxyz" instead of "abc".
        char a[3];
        char b[4];
    } unterminated = {{'a', 'b', 'c'}, {'x', 'y', 'z', 0}};
    check({
        ROW("MINT CLOVE BASIL", "%s", name),
        ROW("    MINT CLOVE BASIL", "%20s", name),
        ROW("          MINT CLOVE", "%20.10s", name),
        ROW("MINT ", "%.5s", name),
        ROW("MINT CLOVE          ", "%-20.10s", name),
        ROW("MINT CLOVE BASIL", "%5s", name),
        ROW("MINT CLOVE BASIL", "%.30s", name),
        ROW("", "%.0s", name),
        ROW("   ", "%3.0s", name),
        ROW("      MINT", "%*.*s", 10, 4, name),
        ROW("MIN", "%.*s", 3, name),
        ROW("line\r\nnext", "%s", "line\nnext"),
        // A newline goes out as CR LF and counts as one character of the width.
        ROW("ab\r\ncd               |", "%-20s|", "ab\ncd"),
        ROW("               ab\r\ncd|", "%20s|", "ab\ncd"),
        ROW("     \r\n|", "%*s|", 6, "\n"),
        ROW("(null)", "%s", null),
        ROW("  (null)", "%8s", null),
        ROW("(nu", "%.3s", null),
        ROW("abc|", "%s|", unterminated.a),
        ROW("   abc", "%6s", unterminated.a),
        ROW("ab", "%.2s", unterminated.a),
        ROW("xyz", "%s", unterminated.b),
    });
}

// %s finds the end of its string, and any newline in it, sixteen bytes at a
// time with aligned loads, which take in bytes before the string and past the
// end of its array. Against one byte at a time: the string at each of the 16
// alignments, a NUL, a newline or both at every offset of three blocks, the
// array's end or a precision anywhere in them, and NULs, newlines or letters
// around the array.
TEST(PrintEngine, StringsMeanWhatTheirBytesMeanOneAtATime)
{
    constexpr std::size_t size = 48;  // the array's characters
    // Each character of s up to its NUL, at most limit, a newline as CR LF,
    // then padded on the right to `width` characters.
    auto one_at_a_time = [](const char* s, std::size_t limit, std::size_t width) {
        std::string out;
        std::size_t n = 0;
        for (; n < limit && s[n]; ++n) {
            if (s[n] == '\n') out += '\r';
            out += s[n];
        }
        return out + std::string(width > n ? width - n : 0, ' ') + "|";
    };
    // Where the NUL and the newline go; -1 for none.
    std::vector<std::pair<int, int>> marks;
    for (int k = 0; k < static_cast<int>(size); ++k) {
        marks.push_back({k, -1});
        marks.push_back({-1, k});
        marks.push_back({k, k - 1});
        marks.push_back({k, k + 1});
    }
    marks.push_back({-1, -1});
    std::string out;
    c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
    int failures = 0;
    for (char around : {'\0', '\n', 'z'}) {
        for (std::size_t lead = 0; lead < 16; ++lead) {
            for (auto [nul, nl] : marks) {
                alignas(16) char block[16 + size + 32];
                std::memset(block, around, sizeof block);
                char* s = block + lead;
                for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('A' + i % 26);
                if (nl >= 0) s[nl] = '\n';
                if (nul >= 0) s[nul] = 0;
                c16::detail::PrintArg str{};
                str.cls = c16::detail::PrintClass::chars;
                str.ptr = {s, size};
                // The array's end, and precisions in every lane.
                for (int precision = -1; precision <= static_cast<int>(size); ++precision) {
                    if (precision >= 0 && nul >= 0) break;  // a precision matters where no NUL ends the string
                    const c16::detail::PrintArg args[] = {c16::detail::print_arg(Int(precision)), str};
                    for (std::size_t width : {std::size_t{0}, std::size_t{60}}) {
                        const char* format = width ? "%-60.*s|" : "%.*s|";
                        c16::detail::vprint(f, format, std::strlen(format), args, 2);
                        f->flush();
                        std::size_t limit = precision < 0 ? size : static_cast<std::size_t>(precision);
                        std::string want = one_at_a_time(s, limit, width);
                        if (out != want && ++failures <= 10)
                            ADD_FAILURE() << format << " at alignment " << lead << ", NUL at " << nul << ", newline at "
                                          << nl << ", precision " << precision << ", byte "
                                          << static_cast<int>(around) << " around:\n  got  \"" << visible(out)
                                          << "\"\n  want \"" << visible(want) << "\"";
                        out.clear();
                    }
                }
            }
        }
    }
    c16::detail::close_memory(f);
    EXPECT_EQ(failures, 0);
}

TEST(PrintEngine, Reals)
{
    Double y = 98.7654;
    check({
        ROW("98.7654", "%7.4f", y),
        ROW("98.765400", "%f", y),
        ROW("  98.77", "%7.2f", y),
        ROW("98.77  ", "%-7.2f", y),
        ROW("0098.77", "%07.2f", y),
        ROW("-098.77", "%07.2f", -y),
        ROW("  98.77", "%*.*f", 7, 2, y),
        ROW("  9.88e+01", "%10.2e", y),
        ROW(" -9.8765e+01", "%12.4e", -y),
        ROW("9.88e+01  ", "%-10.2e", y),
        ROW("9.876540e+01", "%e", y),
        ROW("98.765400", "%lf", y),
        ROW("9.876540e+01", "%le", y),
        // At most 18 significant digits, then zeros.
        ROW("1180591620717411300000.000000", "%f", 0x1p70),
        ROW("123456789012345680.000000", "%f", 123456789012345678.0),
        ROW("0.10000000000000000600", "%.20f", 0.1),
        ROW("0.333333333333333315", "%.18f", 1.0 / 3),
        ROW("3.33333333333333315000e-01", "%.20e", 1.0 / 3),
        // Round to nearest, ties to even.
        ROW("0.000122070312", "%.12lf", 0x1p-13),
        ROW("0.12", "%.2f", 0.125),
        ROW("0.38", "%.2f", 0.375),
        ROW("2", "%.0f", 2.5),
        ROW("4", "%.0f", 3.5),
        ROW("-2", "%.0f", -2.5),
        ROW("2e+00", "%.0e", 2.5),
        ROW("1.2e+00", "%.1e", 1.25),
        ROW("1.000000e+01", "%e", 9.9999999),
        // A negative value that rounds to zero keeps its sign.
        ROW("-0.0000", "%.4f", -3.6e-6),
        ROW("   -0.0000", "%10.4f", -3.6e-6),
        ROW("-0.000000", "%f", -1e-9),
        ROW("-0", "%.0f", -0.4),
        ROW("0.000000", "%f", 0.0),
        ROW("0", "%.0f", 0.0),
        ROW("0.000000e+00", "%e", 0.0),
        // Negative zero prints its sign.
        ROW("-0.000000", "%f", -0.0),
        ROW("-0.000000e+00", "%e", -0.0),
        ROW("-0.000000", "%lf", Double(-0.0)),
        ROW("   -0.00", "%8.2f", Float(-0.0)),
        ROW("-0.000000000000000000e+00", "%.18e", -0.0),
        ROW("-0.00000000000000000000000000000000000000000000000000000000000000000", "%.65f", -0.0),
        // At least two exponent digits, with their sign.
        ROW("1.000000e-05", "%e", 1e-5),
        ROW("1.000000e+100", "%e", 1e100),
        ROW("1.000000e-300", "%e", 1e-300),
        ROW("1.797693e+308", "%e", 1.7976931348623157e308),
        ROW("+INF", "%f", HUGE_VAL),
        ROW("-INF", "%e", -HUGE_VAL),
        ROW("    +INF", "%8f", HUGE_VAL),
        ROW("-INF    ", "%-8.2f", -HUGE_VAL),
        // A Float is widened unchanged; a Double keeps its digits.
        ROW("1.234567880630", "%.12lf", Float(1.23456789)),
        ROW("1.234568", "%f", Float(1.23456789)),
        ROW("9.876543210000", "%.12lf", Double(9.87654321)),
        ROW("123.456787", "%f", Float(123.456789)),
        ROW("k = 54321  p = 1.000000  q = 1.000000000000\r\n", "k = %u  p = %f  q = %.12lf\n", Unsigned(54321),
            Float(1.0), Double(1.0)),
    });
}

// Widths and precisions up to the largest a format may give, 32767, written
// in the format or taken from an Int; the blanks and zeros they add are
// written out.
TEST(PrintEngine, WidthsAndPrecisionsUpTo32767)
{
    static char name[20] = "MINT CLOVE BASIL";
    const std::string blanks(32767, ' '), zeros(32767, '0');
    // The padding is the width less the characters printed, so each expectation cuts the 32767
    // blanks or zeros down by the length of the value, the sign included.
    auto cut = [](const std::string& s, std::size_t n) { return s.substr(0, n); };
    EXPECT_EQ(print("%32767d", Int(5)), cut(blanks, 32766) + "5");
    EXPECT_EQ(print("%-32767d|", Int(-5)), "-5" + cut(blanks, 32765) + "|");
    EXPECT_EQ(print("%032767ld", Long(-7L)), "-" + cut(zeros, 32765) + "7");
    // A precision on %d is the least number of digits, so 42 gets 32765 zeros in front.
    EXPECT_EQ(print("%.32767d", Int(42)), cut(zeros, 32765) + "42");
    EXPECT_EQ(print("%.32767s|", name), "MINT CLOVE BASIL|");
    EXPECT_EQ(print("%32767.3s", name), cut(blanks, 32764) + "MIN");
    // The 5 is itself the first of the 32767 decimals, which leaves 32766 zeros. In the exponent
    // form below, the 5 stands before the point and all 32767 decimals are zeros.
    EXPECT_EQ(print("%.32767f", 0.5), "0.5" + cut(zeros, 32766));
    EXPECT_EQ(print("%.32767e", 0.5), "5." + zeros + "e-01");
    EXPECT_EQ(print("%*d|", Int(32767), Int(7)), cut(blanks, 32766) + "7|");
    // -32768 as a width: the flag '-' and a width of 32768.
    EXPECT_EQ(print("%*d|", Int(-32768), Int(7)), "7" + blanks + "|");
    EXPECT_EQ(print("%.*s|", Int(-32768), name), "MINT CLOVE BASIL|") << "a negative precision is none";
    // The digit of the value zero counts towards the precision, so the result is 32767 zeros and
    // not one more.
    EXPECT_EQ(print("%.*d|", Int(32767), Int(0)), zeros + "|");
}

// Formats the compile-time check refuses, given to the engine as they are: a
// larger number than 32767 counts as 32767, whatever its digits.
TEST(PrintEngine, WidthsBeyond32767CountAs32767)
{
    // Builds the argument list by hand and calls vprint directly, which bypasses the check made on
    // a literal format. The output collects in out, which is read only after close_memory.
    auto unchecked = [](const char* format, std::vector<c16::detail::PrintArg> args) {
        std::string out;
        c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
        c16::detail::vprint(f, format, std::strlen(format), args.data(), args.size());
        c16::detail::close_memory(f);
        return out;
    };
    using c16::detail::print_arg;
    const std::string blanks(32767, ' ');
    // 4294967301 is 2^32 + 5, so a number that wrapped at 32 bits would act as a width of 5. The
    // numbers below are chosen the same way: as a precision, 2^32 + 2 would cut "abc" to "ab" if
    // it wrapped.
    EXPECT_EQ(unchecked("%4294967301d|", {print_arg(Int(7))}), blanks.substr(1) + "7|");
    EXPECT_EQ(unchecked("%.4294967298s|", {print_arg("abc")}), "abc|");
    EXPECT_EQ(unchecked("%-4294967303d|", {print_arg(Int(7))}), "7" + blanks.substr(1) + "|");
    EXPECT_EQ(unchecked("%.4294967298d|", {print_arg(Int(7))}), std::string(32766, '0') + "7|");
    // A width argument out of an Int's range counts as the nearest end of it.
    c16::detail::PrintArg most_negative{};
    // An Int cannot hold this value, so the argument is filled in field by field. INT32_MIN also
    // has no positive counterpart in 32 bits, so it must be brought to -32768 before its sign is
    // turned. The width is then 32768: the 7 and 32767 blanks.
    most_negative.cls = c16::detail::PrintClass::integer;
    most_negative.i = INT32_MIN;
    EXPECT_EQ(unchecked("%*d|", {most_negative, print_arg(Int(7))}), "7" + blanks + "|");
}

TEST(PrintEngine, CountsTheCharactersWritten)
{
    std::string out;
    c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
    // The count is of characters before newline translation: 4 here, although five bytes reach
    // out.
    EXPECT_EQ(c16::fprintf(f, "abc\n"), 4);
    EXPECT_EQ(c16::fprintf(f, "%5d|", Int(-7)), 6);
    EXPECT_EQ(c16::fprintf(f, "%-8s|%c", "ab", 'z'), 10);
    // 22 digits before the point, the point and six decimals make 29.
    EXPECT_EQ(c16::fprintf(f, "%f", 0x1p70), 29);
    EXPECT_EQ(c16::fprintf(f, ""), 0);
    c16::detail::close_memory(f);
    EXPECT_EQ(out, "abc\r\n   -7|ab      |z1180591620717411300000.000000");
}

// A program's static data, as the marks it is linked between bracket it (this
// binary has no marks of its own): laid out by hand, in one block so that the
// order is certain.
extern "C" {
// C linkage keeps these names unmangled so that they match the labels in the assembler block
// below. The compiler cannot compare the two, so types and array sizes must be kept in step with
// the data by hand. Here "DELHI" and its NUL take 6 bytes.
extern const char fixture_text[6];
extern Int fixture_ints[5];
extern char fixture_chars[3];
extern Long fixture_long;
}
// The order and sizes here fix the offsets expected in PointerPrintsItsDataSpaceOffset. The text
// starts at 4. The five shorts take 16 to 25 and the three characters 26 to 28, and the zeroed
// region starts at the next multiple of 16, which is 32. Adding or resizing an item moves those
// behind it.
asm(C16_STATIC_DATA_OPEN(rodata) C16_STATIC_DATA_BEGIN(rodata) C16_STATIC_DATA_NULL_BYTES
    "fixture_text: .asciz \"DELHI\"\n" C16_STATIC_DATA_END(rodata) C16_STATIC_DATA_CLOSE
    C16_STATIC_DATA_OPEN(data) C16_STATIC_DATA_BEGIN(data)
    "fixture_ints: .short 5, 9, 6, 3, 7\n"
    "fixture_chars: .ascii \"abc\"\n" C16_STATIC_DATA_END(data) C16_STATIC_DATA_CLOSE
    C16_STATIC_DATA_OPEN(bss) C16_STATIC_DATA_BEGIN(bss)
    ".balign 4\nfixture_long: .skip 4\n" C16_STATIC_DATA_END(bss) C16_STATIC_DATA_CLOSE);

// Turns the printed offset back into a number so that distances can be checked; stoul throws if
// the text does not start with a number.
unsigned long offset(const std::string& printed) { return std::stoul(printed); }

TEST(PrintEngine, PointerPrintsItsDataSpaceOffset)
{
    const Int* no_int = nullptr;
    const char* no_text = nullptr;
    // The rows expect this block at 0x0800 = 2048, the very start of the heap, so that place must
    // be free when the test runs.
    char* block = static_cast<char*>(c16::malloc(4));
    check({
        // The null pointer is offset 0, where no object lies.
        ROW("0", "%u", no_int),
        ROW("     0", "%6u", no_text),
        // Static data at the bottom, each region from a 16-byte boundary: the
        // literal above the null pointer's bytes, then the initialised data,
        // then the zeroed.
        ROW("4 5", "%u %u", fixture_text, fixture_text + 1),
        ROW("16 18 24 26", "%u %u %u %u", fixture_ints, &fixture_ints[1], &fixture_ints[4], fixture_ints + 5),
        ROW("26 28", "%u %u", fixture_chars, &fixture_chars[2]),
        ROW("32", "%u", &fixture_long),
        // The heap from 0x0800.
        ROW("2048 2051", "%u %u", block, block + 3),
    });
    c16::free(block);

    // The stack at the top of the space: a local lies in its last 4 KB.
    Int local[3];
    // Where a local lies depends on the calls above it, so no fixed number is expected. The test
    // checks only that the offset repeats, that elements are two bytes apart, and that the first
    // is at least 0x10000 - 0x1000 = 61440.
    unsigned long first = offset(print("%u", &local[0]));
    EXPECT_EQ(offset(print("%u", &local[0])), first) << "the same object prints the same offset";
    EXPECT_EQ(offset(print("%u", &local[1])), first + 2);
    EXPECT_EQ(offset(print("%u", &local[2])), first + 4);
    EXPECT_GE(first, 0x10000u - 0x1000u) << "a local is on the stack";
}

// ------------------------------------------------------------ against an exact reference

// The exact decimal value of a finite nonzero |v|: digits * 10^exp10.
struct Decimal {
    // A whole number without leading zeros, so its length alone gives the decimal exponent of the
    // first digit. Trailing zeros may remain.
    std::string digits;
    int exp10;
};

Decimal exact(double v)
{
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 makes it a whole number without
    // loss, so |v| is exactly mant * 2^e2 once 53 is taken off e2. Zero must be handled by the
    // caller: it would leave limbs empty, and limbs.back() needs at least one.
    int e2;
    double m = std::frexp(std::fabs(v), &e2);
    auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
    e2 -= 53;
    std::vector<std::uint32_t> limbs;  // base 10^9, least significant first
    for (std::uint64_t x = mant; x; x /= 1000000000) limbs.push_back(static_cast<std::uint32_t>(x % 1000000000));
    // A limb below 10^9 times a 32-bit factor, plus the carry, fits in 64 bits. The carry left at
    // the end can itself reach 10^9 when k is 5^13, so it is split in a loop and not pushed as one
    // limb.
    auto multiply = [&](std::uint32_t k) {
        std::uint64_t carry = 0;
        for (std::uint32_t& l : limbs) {
            std::uint64_t x = std::uint64_t{l} * k + carry;
            l = static_cast<std::uint32_t>(x % 1000000000);
            carry = x / 1000000000;
        }
        for (; carry; carry /= 1000000000) limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
    };
    int exp10 = 0;
    if (e2 >= 0) {
        // The power of two is applied in steps of at most 2^29, which keeps each factor within the
        // 32 bits multiply takes.
        for (int n = e2; n > 0; n -= 29) multiply(1u << (n < 29 ? n : 29));
    } else {
        exp10 = e2;  // m * 2^-k = m * 5^k / 10^k
        // 5^13 = 1220703125 is the largest power of five that fits in 32 bits, hence at most 13 at
        // a time.
        for (int n = -e2; n > 0; n -= 13) {
            std::uint32_t k = 1;
            for (int i = 0; i < (n < 13 ? n : 13); ++i) k *= 5;
            multiply(k);
        }
    }
    // Only the top limb is written without padding. Each lower one must fill nine places, or inner
    // zeros would be lost: limbs 5 and 1 stand for 1000000005, not 15.
    std::string s = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        char part[16];
        std::snprintf(part, sizeof part, "%09u", limbs[i]);
        s += part;
    }
    return {s, exp10};
}

// The integer R with R * 10^q nearest to d, ties to even.
std::string round_at(const Decimal& d, int q)
{
    // The number of digits that fall below 10^q. For 0.125, held as 125 and 52 zeros with exp10
    // -55, q = -2 drops 53 digits: "12" is kept and the rest is a 5 followed by zeros, a tie that
    // stays at 12.
    int drop = q - d.exp10;
    std::size_t n = d.digits.size();
    if (drop <= 0) return d.digits + std::string(static_cast<std::size_t>(-drop), '0');
    // With more places to drop than there are digits, the value is less than a tenth of 10^q and
    // can only round to zero.
    if (static_cast<std::size_t>(drop) > n) return "0";
    std::string kept = d.digits.substr(0, n - static_cast<std::size_t>(drop));
    std::string rest = d.digits.substr(n - static_cast<std::size_t>(drop));
    // All digits are dropped but the value may still be half a unit or more, so a zero is kept for
    // the rounding to work on: 0.5 ties to 0, and 0.6 becomes 1.
    if (kept.empty()) kept = "0";
    bool up = rest[0] > '5';
    if (rest[0] == '5') {
        bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
        up = beyond || (kept.back() - '0') % 2 == 1;
    }
    if (up) {
        // Trailing nines turn to zeros and the digit before them goes up. If there is none, a 1 is
        // put in front, so "99" becomes "100" and the result is one digit longer than kept.
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    return kept;
}

std::string reference_fixed(double v, int p)
{
    // signbit, unlike a comparison with zero, also sees the sign of -0.0. It is taken from v
    // before rounding, which is how -3.6e-6 becomes "-0.0000".
    std::string sign = std::signbit(v) ? "-" : "";
    std::string s;
    if (v == 0) {
        s = std::string(static_cast<std::size_t>(p) + 1, '0');
    } else {
        Decimal d = exact(v);
        int lead = static_cast<int>(d.digits.size()) - 1 + d.exp10;
        // Rounds at the last decimal asked for, or at the 18th significant digit if that comes
        // sooner. For 2^70 with p = 6, lead is 21 and q is 4, so the next line adds q + p = 10
        // zeros to the 18 digits. As q is never below -p, that count cannot be negative.
        int q = std::max(-p, lead - 17);
        s = round_at(d, q) + std::string(static_cast<std::size_t>(q + p), '0');
        // Leaves at least one digit before the point. For 2^-13 with p = 12, s is "122070312", and
        // four zeros bring it to 13 characters, which split into "0" and "000122070312".
        if (s.size() <= static_cast<std::size_t>(p)) s.insert(0, static_cast<std::size_t>(p) + 1 - s.size(), '0');
    }
    std::string whole = s.substr(0, s.size() - static_cast<std::size_t>(p));
    return sign + whole + (p > 0 ? "." + s.substr(whole.size()) : "");
}

std::string reference_exponent(double v, int p)
{
    std::string sign = std::signbit(v) ? "-" : "";
    std::string m;
    int x = 0;
    if (v == 0) {
        m = std::string(static_cast<std::size_t>(p) + 1, '0');
    } else {
        Decimal d = exact(v);
        x = static_cast<int>(d.digits.size()) - 1 + d.exp10;
        int significant = std::min(p + 1, 18);
        // Rounding at this place gives exactly the wanted number of significant digits, unless a
        // carry adds one more.
        m = round_at(d, x - (significant - 1));
        // A carry out of the top digit: 9.96 with p = 1 rounds to "100" where two digits are
        // wanted. The surplus last digit is a zero, so dropping it and raising x gives 1.0e+01.
        if (m.size() > static_cast<std::size_t>(significant)) {
            m.pop_back();
            ++x;
        }
        // Fills the decimals beyond the 18th digit; p = 20 needs 21 digits and so gets three
        // zeros.
        m += std::string(static_cast<std::size_t>(p + 1 - significant), '0');
    }
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
    return sign + m.substr(0, 1) + (p > 0 ? "." + m.substr(1) : "") + e;
}

// Checks the reference against known results, ties and carries among them, so that a mistake in it
// shows here and is not taken for one in the engine.
TEST(PrintEngine, ReferenceSelfCheck)
{
    EXPECT_EQ(reference_fixed(0x1p70, 6), "1180591620717411300000.000000");
    EXPECT_EQ(reference_fixed(0x1p-13, 12), "0.000122070312");
    EXPECT_EQ(reference_fixed(-3.6e-6, 4), "-0.0000");
    EXPECT_EQ(reference_fixed(99.5, 0), "100");
    EXPECT_EQ(reference_exponent(98.7654, 6), "9.876540e+01");
    EXPECT_EQ(reference_exponent(9.96, 1), "1.0e+01");
    EXPECT_EQ(reference_exponent(1e-300, 2), "1.00e-300");
}

// Values of many shapes: random bits, short binary fractions (where ties
// fall), decimal fractions, and large and tiny magnitudes.
std::vector<double> sample_values()
{
    // The fixed seed gives the same random sequence on each run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    std::vector<double> values;
    for (int i = 0; i < 1500; ++i) {
        double v = 0;
        switch (i % 4) {
        case 0: {  // any normal double
            std::uint64_t bits = rng();
            // The exponent field runs from 1 to 2046. Leaving out 0 and 2047 excludes zero,
            // subnormals, infinities and NaN, which exact and the reference functions would not
            // all handle. The mask below keeps the sign and the 52 fraction bits and clears the
            // field for e.
            std::uint64_t e = 1 + rng() % 2046;
            bits = (bits & 0x800FFFFFFFFFFFFFull) | (e << 52);
            v = std::bit_cast<double>(bits);
            break;
        }
        case 1:  // k / 2^j
            // Up to 20 bits over at most 2^23 is exact in a double, so many of these values end in
            // a 5 just past the printed decimals.
            v = std::ldexp(static_cast<double>(rng() % (1u << 20)), -static_cast<int>(rng() % 24));
            break;
        case 2:  // k / 10^j
            v = static_cast<double>(rng() % 100000000) / std::pow(10.0, static_cast<double>(rng() % 12));
            break;
        case 3:  // magnitudes around the 18-digit limit
            v = std::ldexp(1.0 + static_cast<double>(rng() % (1u << 30)) / (1u << 30),
                           static_cast<int>(rng() % 140) - 70);
            break;
        }
        if (rng() % 2) v = -v;
        values.push_back(v);
    }
    return values;
}

TEST(PrintEngine, FixedMatchesTheExactReference)
{
    int failures = 0;
    int p = 0;
    for (double v : sample_values()) {
        // 7 and 31 share no factor, so p passes through every precision from 0 to 30. It moves on
        // before the skip below, so which precision a value gets depends only on its place in the
        // list.
        p = (p + 7) % 31;
        if (std::fabs(v) > 1e60) continue;  // %f of huge values is checked below
        std::string got = print("%.*f", p, v);
        std::string want = reference_fixed(v, p);
        // The count goes up only on a mismatch, and only the first ten are described, so a broad
        // fault does not flood the log; the total appears in the final check.
        if (got != want && ++failures <= 10)
            ADD_FAILURE() << std::hexfloat << v << " %." << p << "f: " << got << " != " << want;
    }
    for (double v : {1e100, -1.7976931348623157e308, 0x1p200, 123456789e250}) {
        std::string got = print("%.3f", v);
        std::string want = reference_fixed(v, 3);
        if (got != want && ++failures <= 10) ADD_FAILURE() << std::hexfloat << v << ": " << got << " != " << want;
    }
    EXPECT_EQ(failures, 0);
}

TEST(PrintEngine, ExponentMatchesTheExactReference)
{
    int failures = 0;
    int p = 0;
    for (double v : sample_values()) {
        // Takes p through all of 0 to 25, so that it also passes the 18-digit limit. No value is
        // skipped here, since the exponent form stays short at any magnitude.
        p = (p + 5) % 26;
        std::string got = print("%.*e", p, v);
        std::string want = reference_exponent(v, p);
        if (got != want && ++failures <= 10)
            ADD_FAILURE() << std::hexfloat << v << " %." << p << "e: " << got << " != " << want;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
