// The numeric model: 16- and 32-bit wrapping integers, extended-precision
// reals rounded on store, and the fault endings.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "c16/c16.hpp"
#include "stream.hpp"
#include "print_to_memory.hpp"

// headers.cpp: a translation unit that declares host C library names.
int host_names_checked();

namespace {

using c16::Double;
using c16::Float;
using c16::Int;
using c16::Long;
using c16::Real;
using c16::Unsigned;

// A value the optimiser cannot see through, so that the code under test is
// what the build really runs, not a constant folded at compile time.
template <class T>
T opaque(T x)
{
    asm volatile("" : "+m"(x));
    return x;
}

// Standard error of a death, byte for byte.
testing::Matcher<const std::string&> stderr_is(const char* text)
{
    return testing::Matcher<const std::string&>(std::string(text));
}

constexpr const char* domain = "Floating point error: Domain.\r\nAbnormal program termination\r\n";
constexpr const char* denormal = "Floating point error: Denormal.\r\nAbnormal program termination\r\n";
constexpr const char* divide_by_zero = "Floating point error: Divide by 0.\r\nAbnormal program termination\r\n";
constexpr const char* overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";
constexpr const char* divide_error = "Divide error\r\n";

// The check itself is that headers.cpp compiles; this reports it.
TEST(Headers, ProgramsSeeNoHostCLibraryName) { EXPECT_GE(host_names_checked(), 100); }

// ------------------------------------------------------------ integers

struct IntCase {
    const char* what;
    long got;
    long want;
};

TEST(IntegerModel, WrapsInEveryIntermediate)
{
    Int a = opaque(Int(200)), b = opaque(Int(200)), big = opaque(Int(256)), n255 = opaque(Int(255));
    Int max = opaque(Int(32767)), min = opaque(Int(-32768));
    Unsigned u0 = opaque(Unsigned(0));
    Long lmax = opaque(Long(2147483647L)), l65536 = opaque(Long(65536L));
    const IntCase cases[] = {
        {"256 * 256", big * big, 0},
        {"255 * 255", n255 * n255, -511},
        {"54321 held in an Int", Int(opaque(54321)), -11215},
        {"200 * 200 / 10 wraps before dividing", a * b / 10, -2553},
        {"32767 + 1", max + 1, -32768},
        {"-32768 - 1", min - 1, 32767},
        {"-(-32768)", -min, -32768},
        {"32767 incremented", ++max, -32768},
        {"100 * 1000", Int(100) * 1000, -31072},
        {"Unsigned 0 - 1", (u0 - 1).value(), 65535},
        {"Unsigned 65535 + 1", (Unsigned(65535) + 1).value(), 0},
        {"Long max + 1", (lmax + 1).value(), -2147483648L},
        {"Long 65536 * 65536", (l65536 * l65536).value(), 0},
        {"Long 65536 * 32768", (l65536 * Long(32768L)).value(), -2147483648L},
        {"Int 30000 + Long 30000", (Int(30000) + Long(30000L)).value(), 60000},
        {"Int -1 + Long 0 extends the sign", (Int(-1) + Long(0L)).value(), -1},
        {"Unsigned 65535 + Long 1", (Unsigned(65535) + Long(1L)).value(), 65536},
        {"Int -1 as Unsigned", Unsigned(Int(-1)).value(), 65535},
        {"Int -1 < Unsigned 1 compares as unsigned", Int(-1) < Unsigned(1), 0},
        {"Int -1 < Long 1 compares as long", Int(-1) < Long(1L), 1},
        {"Long 70000 to Int keeps the low 16 bits", Int(Long(70000L)), 4464},
        {"char 200 stored is signed", Int(static_cast<char>(200)), -56},
    };
    for (const IntCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(IntegerModel, PromotesAsASixteenBitInt)
{
    static_assert(std::is_same_v<decltype(Int() + Int()), Int>);
    static_assert(std::is_same_v<decltype(Int() + 1), Int>);
    static_assert(std::is_same_v<decltype(Int() * Unsigned()), Unsigned>);
    static_assert(std::is_same_v<decltype(Unsigned() - Int()), Unsigned>);
    static_assert(std::is_same_v<decltype(Int() + Long()), Long>);
    static_assert(std::is_same_v<decltype(Unsigned() + Long()), Long>);
    static_assert(std::is_same_v<decltype(Long() / Int()), Long>);
    static_assert(std::is_same_v<decltype(Int() < Int()), Int>);
    static_assert(std::is_same_v<decltype(Float() * Int()), Real>);
    static_assert(std::is_same_v<decltype(Float() + Double()), Real>);
    static_assert(sizeof(Int) == 2 && sizeof(Unsigned) == 2 && sizeof(Long) == 4);
    static_assert(sizeof(Float) == 4 && sizeof(Double) == 8);
    SUCCEED();
}

TEST(IntegerModel, DivisionTruncatesTowardZero)
{
    const IntCase cases[] = {
        {"-16 / 12", opaque(Int(-16)) / opaque(Int(12)), -1},
        {"-16 % 12", opaque(Int(-16)) % opaque(Int(12)), -4},
        {"-3 % 2", opaque(Int(-3)) % opaque(Int(2)), -1},
        {"3 % -2", opaque(Int(3)) % opaque(Int(-2)), 1},
        {"7 / -2", opaque(Int(7)) / opaque(Int(-2)), -3},
        {"-7 / -2", opaque(Int(-7)) / opaque(Int(-2)), 3},
        {"Long -7 / 2", (opaque(Long(-7L)) / opaque(Long(2L))).value(), -3},
        {"Long -100000 % 7", (opaque(Long(-100000L)) % opaque(Long(7L))).value(), -5},
        {"Unsigned 65535 / 2", (opaque(Unsigned(65535)) / opaque(Int(2))).value(), 32767},
        {"Int -2 / Unsigned 2 divides as unsigned", (opaque(Int(-2)) / opaque(Unsigned(2))).value(), 32767},
    };
    for (const IntCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(IntegerModelDeathTest, DivisionByZeroIsADivideError)
{
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(1)) / opaque(Int(0))), testing::ExitedWithCode(3),
                stderr_is(divide_error));
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(5)) % opaque(Int(0))), testing::ExitedWithCode(3),
                stderr_is(divide_error));
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%ld", opaque(Long(1L)) / opaque(Long(0L))),
                testing::ExitedWithCode(3), stderr_is(divide_error));
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(-32768)) / opaque(Int(-1))),
                testing::ExitedWithCode(3), stderr_is(divide_error));
    EXPECT_EXIT(
        {
            Int x = opaque(Int(7));
            x /= opaque(Int(0));
            c16::fprintf(c16::stdout, "%d", x);
        },
        testing::ExitedWithCode(3), stderr_is(divide_error));
}

// ------------------------------------------------------------ reals

TEST(RealModel, EvaluatesInExtendedPrecisionAndRoundsOnStore)
{
    Float f24 = opaque(Float(16777216));  // 2^24: the next float is 2^24 + 2
    Float f = f24 + 1 - f24;
    EXPECT_EQ(f.stored(), 1.0f) << "2^24 + 1 - 2^24 lost its 1: evaluated in float";
    Double d16 = opaque(Double(1e16));  // the next double is 1e16 + 2
    Double d = d16 + 1 - d16;
    EXPECT_EQ(d.stored(), 1.0) << "1e16 + 1 - 1e16 lost its 1: evaluated in double";
    // Stored, the sum is rounded to the destination.
    Float g = f24 + 1;
    EXPECT_EQ(g.stored(), 16777216.0f);
    Float third = Real(1) / opaque(Int(3));
    EXPECT_EQ(third.stored(), 1.0f / 3.0f);
    // 0.11 held as a float is 0x3DE147AE.
    Float inrate = 0.11;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(inrate.stored()), 0x3DE147AEu);
    // A real passed to formatted output is rounded to double: 18 digits of
    // the double 1/3 end in ...315, those of the extended value in ...333.
    EXPECT_EQ(print("%.17e", Real(1) / opaque(Int(3))), "3.33333333333333315e-01");
    Float x = 1.23456789;  // widened to double unchanged
    EXPECT_EQ(print("%.12lf", x), "1.234567880630");
}

TEST(RealModel, CompoundInterestRoundsOnlyOnStore)
{
    Float amount = 5000, inrate = 0.11, value;
    std::string table;
    for (Int year = 0; year <= 10; year = year + 1) {
        table += print("%2d\t\t%8.2f\n", year, amount);
        value = amount + inrate * amount;
        amount = value;
    }
    EXPECT_EQ(table,
              " 0\t\t 5000.00\r\n"
              " 1\t\t 5550.00\r\n"
              " 2\t\t 6160.50\r\n"
              " 3\t\t 6838.15\r\n"
              " 4\t\t 7590.35\r\n"
              " 5\t\t 8425.29\r\n"
              " 6\t\t 9352.07\r\n"
              " 7\t\t10380.80\r\n"
              " 8\t\t11522.69\r\n"
              " 9\t\t12790.19\r\n"
              "10\t\t14197.11\r\n");
    // The same loop evaluated in float ends its last two rows a cent lower:
    // the table above really depends on the extended evaluation.
    volatile float fa = 5000, fr = 0.11f;
    std::string in_float;
    for (int year = 0; year <= 10; ++year) {
        in_float += print("%8.2f\n", static_cast<double>(fa));
        volatile float product = fr * fa;
        fa = fa + product;
    }
    EXPECT_NE(in_float.find("12790.18\r\n14197.10\r\n"), std::string::npos) << in_float;
}

TEST(RealModel, ConversionToIntegerTruncatesAndKeepsTheLowBits)
{
    Float neg = opaque(Float(-2.7));
    Double big = opaque(Double(70000.9));
    const IntCase cases[] = {
        {"(Int) 2.99", Int(opaque(Real(2.99))), 2},
        {"(Int) -2.7 from a Float", (Int)neg, -2},
        {"(Int) 70000.9", (Int)big, 4464},
        {"(Int) -70000.5", Int(opaque(Real(-70000.5))), -4464},
        {"(Int) 32768", Int(opaque(Real(32768))), -32768},
        {"(Unsigned) 65535.5", Unsigned(opaque(Real(65535.5))).value(), 65535},
        {"(Long) 3e9", Long(opaque(Real(3e9))).value(), -1294967296L},
        {"(Long) -2147483648.9", Long(opaque(Real(-2147483648.9))).value(), -2147483648L},
        {"(Int) 9e18 fits 64 bits", Int(opaque(Real(9e18))), 0},
        {"(Long) -2^63 + 5 fits 64 bits", Long(opaque(Real(-0x1p63L + 5))).value(), 5},
        {"(Int) -0.9", Int(opaque(Real(-0.9))), 0},
    };
    for (const IntCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(RealModel, UnderflowIsIgnoredAndCopyingADenormalIsNoUse)
{
    Float tiny = opaque(Float(1e-20));
    Float product = tiny * tiny;  // 1e-40: stored as a denormal, no fault
    EXPECT_EQ(product.stored(), 1e-40f);
    Float copy = product;  // a copy is not a use
    Float assigned;
    assigned = copy;
    EXPECT_EQ(assigned.stored(), 1e-40f);
    Float zero = tiny * tiny * tiny;  // below the smallest denormal
    EXPECT_EQ(zero.stored(), 0.0f);
    Double dtiny = opaque(Double(1e-200));
    Double dproduct = dtiny * dtiny;
    EXPECT_EQ(dproduct.stored(), 0.0);
    // The smallest normal values are no denormals.
    Float fmin = opaque(Float(0x1p-126));
    EXPECT_EQ(print("%e", fmin * 2), "2.350989e-38");
    Double dmin = opaque(Double(0x1p-1022));
    EXPECT_EQ(Int(dmin < 1), 1);
}

// ------------------------------------------------------------ faults

TEST(RealModelDeathTest, InvalidOperationIsDomain)
{
    Double zero = opaque(Double(0));
    EXPECT_EXIT(print("%f", zero / zero), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%f", opaque(Real(0)) / opaque(Int(0))), testing::ExitedWithCode(3), stderr_is(domain));
    // A real too large for a 64-bit integer, on conversion.
    EXPECT_EXIT(print("%d", Int(opaque(Real(1e19)))), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%ld", Long(opaque(Real(-1e19)))), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%ld", Long(opaque(Real(0x1p63)))), testing::ExitedWithCode(3), stderr_is(domain));
    // Infinities come only from input; their difference is invalid.
    Float inf = opaque(Float(HUGE_VAL));
    EXPECT_EXIT(print("%f", inf - inf), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%f", inf * 0), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%d", Int(inf)), testing::ExitedWithCode(3), stderr_is(domain));
}

TEST(RealModelDeathTest, ADenormalUsedIsDenormal)
{
    Float d = opaque(Float(1e-40));
    Double dd = opaque(Double(1e-310));
    EXPECT_EXIT(print("%f", d + 1), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", d * 0), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%d", d < 1), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%d", d == 0), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%d", (Int)d), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", -d), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", d), testing::ExitedWithCode(3), stderr_is(denormal));  // widened for output
    EXPECT_EXIT(
        {
            Double wide = d;  // widened on store
            print("%f", wide);
        },
        testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%e", dd), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", dd + 0), testing::ExitedWithCode(3), stderr_is(denormal));
    // The denormal operand is found before the division by zero.
    EXPECT_EXIT(print("%f", d / 0), testing::ExitedWithCode(3), stderr_is(denormal));
}

TEST(RealModelDeathTest, DivisionByZero)
{
    Float one = opaque(Float(1));
    EXPECT_EXIT(print("%f", one / 0), testing::ExitedWithCode(3), stderr_is(divide_by_zero));
    EXPECT_EXIT(print("%f", opaque(Double(-5)) / opaque(Float(0))), testing::ExitedWithCode(3),
                stderr_is(divide_by_zero));
}

TEST(RealModelDeathTest, OverflowOnStoreAndInTheExtendedRange)
{
    // 3e38 * 10 fits the extended range; the store into a Float overflows.
    Float a = opaque(Float(3e38)), ten = opaque(Float(10));
    EXPECT_EXIT(
        {
            c16::fprintf(c16::stderr, "before\n");
            Float b = a * ten;
            c16::fprintf(c16::stderr, "after %f\n", b);
        },
        testing::ExitedWithCode(3),
        stderr_is("before\r\nFloating point error: Overflow.\r\nAbnormal program termination\r\n"));
    // The same with constants the compiler may fold.
    EXPECT_EXIT(
        {
            Float c = 3e38;
            Float b = c * 10;
            c16::fprintf(c16::stderr, "after %f\n", b);
        },
        testing::ExitedWithCode(3), stderr_is(overflow));
    EXPECT_EXIT(
        {
            Float b = opaque(Float(2e38));
            b += b;
            c16::fprintf(c16::stderr, "after %f\n", b);
        },
        testing::ExitedWithCode(3), stderr_is(overflow));
    Double big = opaque(Double(1e308));
    EXPECT_EXIT(
        {
            Double b = big * 10;
            c16::fprintf(c16::stderr, "after %f\n", b);
        },
        testing::ExitedWithCode(3), stderr_is(overflow));
    // Passed to output, an extended value too large for a double overflows.
    EXPECT_EXIT(print("%e", big * big), testing::ExitedWithCode(3), stderr_is(overflow));
    // Beyond the extended range itself.
    EXPECT_EXIT(
        {
            Real r = big;
            for (int i = 0; i < 20; ++i) r = r * big;
            print("%d", Int(r > 0));
        },
        testing::ExitedWithCode(3), stderr_is(overflow));
}

TEST(RealModel, NoOverflowJustBelowTheRange)
{
    Float a = opaque(Float(3e37)), ten = opaque(Float(10));
    Float b = a * ten;
    EXPECT_EQ(b.stored(), 3e38f);
    Float max = opaque(Float(0x1.fffffep127));
    Float same = max * 1;
    EXPECT_EQ(same.stored(), max.stored());
}

}  // namespace
