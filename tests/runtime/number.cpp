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
    // The read-write memory operand makes the compiler store x before this statement and load it
    // again after, as though the value might have changed. Without it, arithmetic on constants
    // could be folded while compiling, and a test would then pass or fail on the compiler's
    // arithmetic.
    asm volatile("" : "+m"(x));
    return x;
}

// Standard error of a death, byte for byte.
testing::Matcher<const std::string&> stderr_is(const char* text)
{
    // A matcher built from a std::string compares for equality. Passing the bare text to
    // EXPECT_EXIT would make it a regular expression searched for anywhere in the output, where a
    // full stop matches any character and extra lines go unnoticed.
    return testing::Matcher<const std::string&>(std::string(text));
}

// The real faults print two lines, each ended by a carriage return and a line feed, because the
// run time's text output expands a newline. The matcher compares whole strings, so a missing
// carriage return fails the test.
constexpr const char* domain = "Floating point error: Domain.\r\nAbnormal program termination\r\n";
constexpr const char* denormal = "Floating point error: Denormal.\r\nAbnormal program termination\r\n";
constexpr const char* divide_by_zero = "Floating point error: Divide by 0.\r\nAbnormal program termination\r\n";
constexpr const char* overflow = "Floating point error: Overflow.\r\nAbnormal program termination\r\n";
// An integer division fault prints this one line and no termination line, unlike the four real
// faults above. The tests expect exit code 3 for both kinds, so it is this text that tells them
// apart.
constexpr const char* divide_error = "Divide error\r\n";

// The check itself is that headers.cpp compiles; this reports it.
TEST(Headers, ProgramsSeeNoHostCLibraryName) { EXPECT_GE(host_names_checked(), 100); }

// ------------------------------------------------------------ integers

struct IntCase {
    // Printed when the row fails, as the rows of a table share one EXPECT_EQ and would otherwise
    // look alike.
    const char* what;
    // A host long is wider than the 16-bit types, so a result that escaped the wrapping shows up:
    // 256 * 256 done in a host int would arrive here as 65536 and not as 0.
    long got;
    long want;
};

// Each row is worked out while the table is built, with the operators of the types under test; the
// loop at the end merely compares. Results of Unsigned and Long are read through value(), those of
// Int convert by themselves.
TEST(IntegerModel, WrapsInEveryIntermediate)
{
    // The wrap has to happen at each step and not just at the end. 200 * 200 is 40000, which as 16
    // bits is 40000 - 65536 = -25536, and dividing by 10 gives -2553. Wrapping after the division
    // would give 4000.
    Int a = opaque(Int(200)), b = opaque(Int(200)), big = opaque(Int(256)), n255 = opaque(Int(255));
    // The row with ++max changes max itself. Rows of a braced list are evaluated from top to
    // bottom, so the row with max + 1 must stay above it; placed below, it would start from
    // -32768.
    Int max = opaque(Int(32767)), min = opaque(Int(-32768));
    Unsigned u0 = opaque(Unsigned(0));
    // 65536 * 65536 is 2^32, whose low 32 bits are 0, and 65536 * 32768 is 2^31, which a signed
    // 32-bit value holds as -2147483648. Together they pin the wrap of Long at 32 bits.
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
    // EXPECT_EQ goes on after a failure, so one run reports all the wrong rows and not just the
    // first.
    for (const IntCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// These checks are made while compiling: decltype does not evaluate its operand, so no operator
// runs. A broken promotion stops the build of this file instead of failing one test.
TEST(IntegerModel, PromotesAsASixteenBitInt)
{
    static_assert(std::is_same_v<decltype(Int() + Int()), Int>);
    static_assert(std::is_same_v<decltype(Int() + 1), Int>);
    // Int and Unsigned have the same width, so the unsigned type wins, as in C. That is why Int -1
    // compared with Unsigned 1 counts as 65535 and is not the smaller.
    static_assert(std::is_same_v<decltype(Int() * Unsigned()), Unsigned>);
    static_assert(std::is_same_v<decltype(Unsigned() - Int()), Unsigned>);
    static_assert(std::is_same_v<decltype(Int() + Long()), Long>);
    // Long has 32 bits and can hold any 16-bit unsigned value, so the result is the signed Long
    // and 65535 stays 65535. With a 16-bit int, C does not go to an unsigned long here.
    static_assert(std::is_same_v<decltype(Unsigned() + Long()), Long>);
    static_assert(std::is_same_v<decltype(Long() / Int()), Long>);
    // A comparison gives an Int and not a bool. Arithmetic on its result therefore stays in 16
    // bits: !Int 0 << 15 is -32768, where a bool would be promoted to a host int and give 32768.
    static_assert(std::is_same_v<decltype(Int() < Int()), Int>);
    // Arithmetic on stored reals gives a Real, so a chain of operations carries extended precision
    // until something stores it. A Float result here would round after each operator.
    static_assert(std::is_same_v<decltype(Float() * Int()), Real>);
    static_assert(std::is_same_v<decltype(Float() + Double()), Real>);
    // The sizes are part of the model, since sizeof and the layout of arrays and structures in a
    // program depend on them. A class that gained a second member or a virtual function would fail
    // here.
    static_assert(sizeof(Int) == 2 && sizeof(Unsigned) == 2 && sizeof(Long) == 4);
    static_assert(sizeof(Float) == 4 && sizeof(Double) == 8);
    SUCCEED();
}

// The quotient drops its fraction and the remainder takes the sign of the dividend, so that
// quotient * divisor + remainder gives the dividend back: -16 / 12 is -1, -16 % 12 is -4, and -1 *
// 12 - 4 is -16.
TEST(IntegerModel, DivisionTruncatesTowardZero)
{
    // The last row shows the conversion coming before the division: Int -2 becomes 65534, and half
    // of that is 32767. Dividing first and converting afterwards would give 65535.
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

// EXPECT_EXIT runs its statement in a child process, so the ending of the program under test does
// not end the test run. A statement that returns normally is a failure.
TEST(IntegerModelDeathTest, DivisionByZeroIsADivideError)
{
    // Passing the quotient to fprintf uses it, so the division cannot be dropped as dead code. The
    // fault comes while the argument is worked out, before fprintf is entered.
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(1)) / opaque(Int(0))), testing::ExitedWithCode(3),
                stderr_is(divide_error));
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(5)) % opaque(Int(0))), testing::ExitedWithCode(3),
                stderr_is(divide_error));
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%ld", opaque(Long(1L)) / opaque(Long(0L))),
                testing::ExitedWithCode(3), stderr_is(divide_error));
    // The true quotient, 32768, does not fit an Int, and this counts as a divide error just as a
    // zero divisor does. It is special to Int: the operator table expects Long min / -1 to wrap,
    // and Int -32768 / -1L to give Long 32768.
    EXPECT_EXIT(c16::fprintf(c16::stdout, "%d", opaque(Int(-32768)) / opaque(Int(-1))),
                testing::ExitedWithCode(3), stderr_is(divide_error));
    // The compound form must end the program at the assignment itself. Had it stored some value
    // and gone on, fprintf would run and the child would return without exiting.
    EXPECT_EXIT(
        {
            Int x = opaque(Int(7));
            x /= opaque(Int(0));
            c16::fprintf(c16::stdout, "%d", x);
        },
        testing::ExitedWithCode(3), stderr_is(divide_error));
    // The compound forms of every type, a char's from a machine integer too.
    void (*const compound_by_zero[])() = {
        [] { Unsigned x = opaque(Unsigned(7)); c16::fprintf(c16::stdout, "%u", x %= opaque(Int(0))); },
        [] { Unsigned x = opaque(Unsigned(7)); c16::fprintf(c16::stdout, "%u", x /= opaque(Unsigned(0))); },
        [] { Long x = opaque(Long(7L)); c16::fprintf(c16::stdout, "%ld", x /= opaque(Long(0L))); },
        [] { Long x = opaque(Long(7L)); c16::fprintf(c16::stdout, "%ld", x %= opaque(Int(0))); },
        [] { char x = opaque(char(7)); c16::fprintf(c16::stdout, "%d", x /= opaque(Int(0))); },
        [] { char x = opaque(char(7)); c16::fprintf(c16::stdout, "%d", x %= opaque(Long(0L))); },
    };
    // Lambdas that capture nothing convert to plain function pointers, which lets one array hold
    // them. Each is run in a child of its own because the first fault ends the process, and the
    // rows after it would go untested.
    for (auto compound : compound_by_zero)
        EXPECT_EXIT(compound(), testing::ExitedWithCode(3), stderr_is(divide_error));
}

// A result as its type and value, so that a row pins both; a result that fell
// back to host arithmetic shows as "host".
template <class T>
std::string typed(const T& x)
{
    // The branches test for exact types, so one wrong step in the conversions changes the text. A
    // char has its own branch because compound assignment can store into one; to_string shows it
    // as a number, so a char of -108 reads "char -108".
    if constexpr (std::is_same_v<T, Int>)
        return "Int " + std::to_string(x.value());
    else if constexpr (std::is_same_v<T, Unsigned>)
        return "Unsigned " + std::to_string(x.value());
    else if constexpr (std::is_same_v<T, Long>)
        return "Long " + std::to_string(x.value());
    else if constexpr (std::is_same_v<T, char>)
        return "char " + std::to_string(x);
    else
        return "host " + std::to_string(x);
}

// got owns its text, which is made while the table is built. want is a literal, and comparing it
// with a std::string compares characters and not addresses.
struct TypedCase {
    const char* what;
    std::string got;
    const char* want;
};

// An unscoped enumeration without a fixed type promotes to a host int, since both values fit one.
// The tables use it to show that an enumerator counts as a 16-bit Int once it meets one of these
// types.
enum { enum_one = 1, enum_two = 2 };

// The operands of the tables below, each a bit pattern the conversions show.
struct Operands {
    // The initialisers run for each object, so each test that makes an Operands gets fresh values.
    // The tests declare it const, and a row therefore cannot change what a later row reads.
    Int i3 = opaque(Int(3)), i5 = opaque(Int(5)), i15 = opaque(Int(15)), i16384 = opaque(Int(16384));
    Int i30000 = opaque(Int(30000)), im1 = opaque(Int(-1)), im2 = opaque(Int(-2)), im7 = opaque(Int(-7));
    // -32768 is the one Int whose negation does not fit: -x gives -32768 again, and 0 - x does the
    // same. It also has just the top bit set, which makes sign extension visible when it meets a
    // Long.
    Int imin = opaque(Int(-32768)), i0 = opaque(Int(0));
    Unsigned u0 = opaque(Unsigned(0)), u1 = opaque(Unsigned(1)), u2 = opaque(Unsigned(2));
    Unsigned u3 = opaque(Unsigned(3)), u15 = opaque(Unsigned(15));
    // The same bits as Int -32768 and Int -1, read as 32768 and 65535. A row that treats either as
    // signed gives a different quotient, right shift or widened value.
    Unsigned u8000 = opaque(Unsigned(0x8000)), uffff = opaque(Unsigned(0xFFFF));
    Long l0 = opaque(Long(0L)), l1 = opaque(Long(1L)), l4 = opaque(Long(4L)), l16 = opaque(Long(16L));
    // The low 16 bits of 65536 are all 0, so code that looks at just half of a Long takes it for
    // zero. The rows for !, != and a shift count rely on this. 70000 leaves 4464 when cut to 16
    // bits.
    Long l31 = opaque(Long(31L)), l65536 = opaque(Long(65536L)), l70000 = opaque(Long(70000L));
    // The two halves of 0x12345678 differ, and both are non-zero, so a result shows which half
    // survived a mask or a narrowing. The low half, 0x5678, is 22136.
    Long lm2 = opaque(Long(-2L)), lbig = opaque(Long(0x12345678L)), lmax = opaque(Long(2147483647L));
    // Written as a subtraction so that neither literal needs more than 32 bits; 2147483648 on its
    // own does not fit a signed 32-bit type.
    Long lmin = opaque(Long(-2147483647L - 1));
};

// The rows go operator by operator: first pairs of the three integer types, then one of them with
// a host constant. Order matters in a pair, as the two directions can be separate overloads and -,
// /, % and the shifts are not symmetric.
TEST(IntegerModel, EveryOperatorConvertsAndWraps)
{
    // Widening follows the source type. Int -32768 meets a Long as 0xFFFF8000, so 0x12345678 & Int
    // -32768 keeps the high half and gives 305397760. Unsigned 0x8000 meets it as 0x00008000, so
    // Long -2 & Unsigned 0x8000 is 32768.
    const Operands o;
    // The first two rows divide again so that a late wrap shows. 16384 << 1 is 32768, held as
    // -32768, and half of that is -16384; a shift done in a host int would give 16384. Likewise
    // 30000 + 30000 wraps to -5536 before it is halved to -2768.
    const TypedCase cases[] = {
        {"(Int 16384 << 1) / 2", typed((o.i16384 << 1) / 2), "Int -16384"},
        {"(+Int 30000 + +Int 30000) / 2", typed((+o.i30000 + +o.i30000) / 2), "Int -2768"},

        {"Int 30000 + Int 30000", typed(o.i30000 + o.i30000), "Int -5536"},
        {"Int -2 + Unsigned 3", typed(o.im2 + o.u3), "Unsigned 1"},
        {"Unsigned 0x8000 + Int -2", typed(o.u8000 + o.im2), "Unsigned 32766"},
        {"Int -2 + Long 70000", typed(o.im2 + o.l70000), "Long 69998"},
        {"Long 70000 + Int 30000", typed(o.l70000 + o.i30000), "Long 100000"},
        {"Unsigned 0xFFFF + Long -2", typed(o.uffff + o.lm2), "Long 65533"},
        {"Long 70000 + Unsigned 0x8000", typed(o.l70000 + o.u8000), "Long 102768"},
        {"Unsigned 0x8000 + Unsigned 0x8000", typed(o.u8000 + o.u8000), "Unsigned 0"},
        {"Long max + Long 70000", typed(o.lmax + o.l70000), "Long -2147413649"},
        {"Int 30000 + 5000", typed(o.i30000 + 5000), "Int -30536"},
        {"5000 + Int 30000", typed(5000 + o.i30000), "Int -30536"},
        {"Unsigned 0xFFFF + 1", typed(o.uffff + 1), "Unsigned 0"},
        {"-1 + Unsigned 0x8000", typed(-1 + o.u8000), "Unsigned 32767"},
        {"Long max + 1", typed(o.lmax + 1), "Long -2147483648"},
        {"1 + Long max", typed(1 + o.lmax), "Long -2147483648"},
        {"Int 30000 + 70000L", typed(o.i30000 + 70000L), "Long 100000"},
        {"Int 16384 * enumerator 2", typed(o.i16384 * enum_two), "Int -32768"},

        {"Int -32768 - Int 3", typed(o.imin - o.i3), "Int 32765"},
        {"Int 3 - Unsigned 0x8000", typed(o.i3 - o.u8000), "Unsigned 32771"},
        {"Unsigned 3 - Int 5", typed(o.u3 - o.i5), "Unsigned 65534"},
        {"Int -2 - Long 70000", typed(o.im2 - o.l70000), "Long -70002"},
        {"Long 70000 - Int -2", typed(o.l70000 - o.im2), "Long 70002"},
        {"Unsigned 3 - Long 70000", typed(o.u3 - o.l70000), "Long -69997"},
        {"Long -2 - Unsigned 0xFFFF", typed(o.lm2 - o.uffff), "Long -65537"},
        {"Unsigned 3 - Unsigned 0x8000", typed(o.u3 - o.u8000), "Unsigned 32771"},
        {"Long -2 - Long max", typed(o.lm2 - o.lmax), "Long 2147483647"},
        {"Int -32768 - 1", typed(o.imin - 1), "Int 32767"},
        {"0 - Int -32768", typed(0 - o.imin), "Int -32768"},
        {"Unsigned 3 - 5", typed(o.u3 - 5), "Unsigned 65534"},
        {"0 - Unsigned 3", typed(0 - o.u3), "Unsigned 65533"},
        {"Long min - 1", typed(o.lmin - 1), "Long 2147483647"},
        {"1 - Long 70000", typed(1 - o.l70000), "Long -69999"},
        {"Int -2 - 70000L", typed(o.im2 - 70000L), "Long -70002"},

        {"Int 16384 * Int 3", typed(o.i16384 * o.i3), "Int -16384"},
        {"Int -2 * Unsigned 3", typed(o.im2 * o.u3), "Unsigned 65530"},
        {"Unsigned 0xFFFF * Int 3", typed(o.uffff * o.i3), "Unsigned 65533"},
        {"Int -2 * Long 70000", typed(o.im2 * o.l70000), "Long -140000"},
        {"Long 70000 * Int 30000", typed(o.l70000 * o.i30000), "Long 2100000000"},
        {"Unsigned 0xFFFF * Long 70000", typed(o.uffff * o.l70000), "Long 292482704"},
        {"Long -2 * Unsigned 0x8000", typed(o.lm2 * o.u8000), "Long -65536"},
        {"Unsigned 0x8000 * Unsigned 3", typed(o.u8000 * o.u3), "Unsigned 32768"},
        {"Long 70000 * Long 70000", typed(o.l70000 * o.l70000), "Long 605032704"},
        {"Int 30000 * 3", typed(o.i30000 * 3), "Int 24464"},
        {"3 * Int 30000", typed(3 * o.i30000), "Int 24464"},
        {"Unsigned 0x8000 * 2", typed(o.u8000 * 2), "Unsigned 0"},
        {"-1 * Unsigned 3", typed(-1 * o.u3), "Unsigned 65533"},
        {"Long max * 2", typed(o.lmax * 2), "Long -2"},
        {"2 * Long min", typed(2 * o.lmin), "Long 0"},
        {"Int 30000 * 100000L", typed(o.i30000 * 100000L), "Long -1294967296"},

        {"Int -7 / Int 3", typed(o.im7 / o.i3), "Int -2"},
        {"Int -2 / Unsigned 3", typed(o.im2 / o.u3), "Unsigned 21844"},
        {"Unsigned 0x8000 / Int -2", typed(o.u8000 / o.im2), "Unsigned 0"},
        {"Int -7 / Long 70000", typed(o.im7 / o.l70000), "Long 0"},
        {"Long 70000 / Int -2", typed(o.l70000 / o.im2), "Long -35000"},
        {"Unsigned 0xFFFF / Long -2", typed(o.uffff / o.lm2), "Long -32767"},
        {"Long 70000 / Unsigned 3", typed(o.l70000 / o.u3), "Long 23333"},
        {"Unsigned 0xFFFF / Unsigned 0x8000", typed(o.uffff / o.u8000), "Unsigned 1"},
        {"Long max / Long -2", typed(o.lmax / o.lm2), "Long -1073741823"},
        {"Int -7 / 2", typed(o.im7 / 2), "Int -3"},
        {"30000 / Int -7", typed(30000 / o.im7), "Int -4285"},
        {"Unsigned 0xFFFF / 2", typed(o.uffff / 2), "Unsigned 32767"},
        {"-2 / Unsigned 3", typed(-2 / o.u3), "Unsigned 21844"},
        {"Long 70000 / 3", typed(o.l70000 / 3), "Long 23333"},
        {"Long min / -1 wraps", typed(o.lmin / -1), "Long -2147483648"},
        {"-70000L / Int -7", typed(-70000L / o.im7), "Long 10000"},
        {"Int -32768 / -1L", typed(o.imin / -1L), "Long 32768"},

        {"Int -7 % Int 3", typed(o.im7 % o.i3), "Int -1"},
        {"Int -2 % Unsigned 3", typed(o.im2 % o.u3), "Unsigned 2"},
        {"Unsigned 0x8000 % Int -7", typed(o.u8000 % o.im7), "Unsigned 32768"},
        {"Int -7 % Long 70000", typed(o.im7 % o.l70000), "Long -7"},
        {"Long 70000 % Int 3", typed(o.l70000 % o.i3), "Long 1"},
        {"Unsigned 0xFFFF % Long 70000", typed(o.uffff % o.l70000), "Long 65535"},
        {"Long -2 % Unsigned 3", typed(o.lm2 % o.u3), "Long -2"},
        {"Unsigned 0xFFFF % Unsigned 0x8000", typed(o.uffff % o.u8000), "Unsigned 32767"},
        {"Long max % Long 70000", typed(o.lmax % o.l70000), "Long 23647"},
        {"Int -7 % 3", typed(o.im7 % 3), "Int -1"},
        {"30000 % Int -7", typed(30000 % o.im7), "Int 5"},
        {"Unsigned 0xFFFF % 10", typed(o.uffff % 10), "Unsigned 5"},
        {"-2 % Unsigned 3", typed(-2 % o.u3), "Unsigned 2"},
        {"Long 70000 % 3", typed(o.l70000 % 3), "Long 1"},
        {"-100000L % Int 7", typed(-100000L % opaque(Int(7))), "Long -5"},

        {"Int 16384 << Int 1", typed(o.i16384 << opaque(Int(1))), "Int -32768"},
        {"Int 3 << Unsigned 3", typed(o.i3 << o.u3), "Int 24"},
        {"Unsigned 0x8000 << Int 1", typed(o.u8000 << opaque(Int(1))), "Unsigned 0"},
        {"Int 3 << Long 14 keeps the Int", typed(o.i3 << opaque(Long(14L))), "Int -16384"},
        {"Long 70000 << Int 15", typed(o.l70000 << o.i15), "Long -2001207296"},
        {"Unsigned 0xFFFF << Long 4", typed(o.uffff << o.l4), "Unsigned 65520"},
        {"Long -2 << Unsigned 3", typed(o.lm2 << o.u3), "Long -16"},
        {"Unsigned 3 << Unsigned 15", typed(o.u3 << o.u15), "Unsigned 32768"},
        {"Long 70000 << Long 16", typed(o.l70000 << o.l16), "Long 292552704"},
        {"Int 16384 << 1", typed(o.i16384 << 1), "Int -32768"},
        {"Int -1 << 15", typed(o.im1 << 15), "Int -32768"},
        {"1 << Int 15", typed(1 << o.i15), "Int -32768"},
        {"1L << Int 15", typed(1L << o.i15), "Long 32768"},
        {"1u << Int 15", typed(1u << o.i15), "Unsigned 32768"},
        {"enumerator 1 << Int 15", typed(enum_one << o.i15), "Int -32768"},
        {"Unsigned 0xFFFF << 8", typed(o.uffff << 8), "Unsigned 65280"},
        {"Long 0x12345678 << 4", typed(o.lbig << 4), "Long 591751040"},

        {"Int -32768 >> Int 1", typed(o.imin >> opaque(Int(1))), "Int -16384"},
        {"Unsigned 0x8000 >> Int 1", typed(o.u8000 >> opaque(Int(1))), "Unsigned 16384"},
        {"Int -2 >> Unsigned 1", typed(o.im2 >> o.u1), "Int -1"},
        {"Int -32768 >> Long 1 keeps the Int", typed(o.imin >> o.l1), "Int -16384"},
        {"Long -2 >> Int 1", typed(o.lm2 >> opaque(Int(1))), "Long -1"},
        {"Long 70000 >> Unsigned 3", typed(o.l70000 >> o.u3), "Long 8750"},
        {"Unsigned 0xFFFF >> Long 4", typed(o.uffff >> o.l4), "Unsigned 4095"},
        {"Unsigned 0xFFFF >> Unsigned 3", typed(o.uffff >> o.u3), "Unsigned 8191"},
        {"Long min >> Long 31", typed(o.lmin >> o.l31), "Long -1"},
        {"Int -7 >> 1 rounds down", typed(o.im7 >> 1), "Int -4"},
        {"Int 30000 >> 2", typed(o.i30000 >> 2), "Int 7500"},
        {"-16 >> Int 2", typed(-16 >> opaque(Int(2))), "Int -4"},
        {"0x8000u >> Int 15", typed(0x8000u >> o.i15), "Unsigned 1"},
        {"-70000L >> Int 1", typed(-70000L >> opaque(Int(1))), "Long -35000"},
        {"Unsigned 0x8000 >> 15", typed(o.u8000 >> 15), "Unsigned 1"},
        {"Long 0x12345678 >> 4", typed(o.lbig >> 4), "Long 19088743"},

        {"Int -2 & Int 3", typed(o.im2 & o.i3), "Int 2"},
        {"Int -2 & Unsigned 0x8000", typed(o.im2 & o.u8000), "Unsigned 32768"},
        {"Unsigned 0xFFFF & Int -2", typed(o.uffff & o.im2), "Unsigned 65534"},
        {"Int -2 & Long 0x12345678 extends the sign", typed(o.im2 & o.lbig), "Long 305419896"},
        {"Long 0x12345678 & Int -32768", typed(o.lbig & o.imin), "Long 305397760"},
        {"Unsigned 0xFFFF & Long 0x12345678", typed(o.uffff & o.lbig), "Long 22136"},
        {"Long -2 & Unsigned 0x8000", typed(o.lm2 & o.u8000), "Long 32768"},
        {"Unsigned 0xFFFF & Unsigned 0x8000", typed(o.uffff & o.u8000), "Unsigned 32768"},
        {"Long -2 & Long 0x12345678", typed(o.lm2 & o.lbig), "Long 305419896"},
        {"Int -2 & 255", typed(o.im2 & 255), "Int 254"},
        {"255 & Int -2", typed(255 & o.im2), "Int 254"},
        {"Unsigned 0xFFFF & 0x0F0F", typed(o.uffff & 0x0F0F), "Unsigned 3855"},
        {"-1 & Unsigned 0x8000", typed(-1 & o.u8000), "Unsigned 32768"},
        {"Long 0x12345678 & 0xFF", typed(o.lbig & 0xFF), "Long 120"},
        {"Long 0x12345678 & 0xFFFFu", typed(o.lbig & 0xFFFFu), "Long 22136"},
        {"0xFFFFL & Int -2", typed(0xFFFFL & o.im2), "Long 65534"},

        {"Int 16384 | Int -32768", typed(o.i16384 | o.imin), "Int -16384"},
        {"Int 3 | Unsigned 0x8000", typed(o.i3 | o.u8000), "Unsigned 32771"},
        {"Unsigned 0x8000 | Int -2", typed(o.u8000 | o.im2), "Unsigned 65534"},
        {"Int -32768 | Long 70000", typed(o.imin | o.l70000), "Long -28304"},
        {"Long 70000 | Int 3", typed(o.l70000 | o.i3), "Long 70003"},
        {"Unsigned 0x8000 | Long 70000", typed(o.u8000 | o.l70000), "Long 102768"},
        {"Long -2 | Unsigned 3", typed(o.lm2 | o.u3), "Long -1"},
        {"Unsigned 0x8000 | Unsigned 3", typed(o.u8000 | o.u3), "Unsigned 32771"},
        {"Long 0x12345678 | Long 70000", typed(o.lbig | o.l70000), "Long 305485688"},
        {"Int 16384 | -32768", typed(o.i16384 | -32768), "Int -16384"},
        {"1 | Int -2", typed(1 | o.im2), "Int -1"},
        {"Unsigned 3 | 0x100", typed(o.u3 | 0x100), "Unsigned 259"},
        {"-2 | Unsigned 1", typed(-2 | o.u1), "Unsigned 65535"},
        {"Long -2 | 1", typed(o.lm2 | 1), "Long -1"},
        {"65536L | Int -32768", typed(65536L | o.imin), "Long -32768"},

        {"Int -1 ^ Int 16384", typed(o.im1 ^ o.i16384), "Int -16385"},
        {"Int -1 ^ Unsigned 3", typed(o.im1 ^ o.u3), "Unsigned 65532"},
        {"Unsigned 0x8000 ^ Int -1", typed(o.u8000 ^ o.im1), "Unsigned 32767"},
        {"Int -1 ^ Long 70000", typed(o.im1 ^ o.l70000), "Long -70001"},
        {"Long 70000 ^ Int -1", typed(o.l70000 ^ o.im1), "Long -70001"},
        {"Unsigned 0xFFFF ^ Long 70000", typed(o.uffff ^ o.l70000), "Long 126607"},
        {"Long -2 ^ Unsigned 0xFFFF", typed(o.lm2 ^ o.uffff), "Long -65535"},
        {"Unsigned 0xFFFF ^ Unsigned 0x8000", typed(o.uffff ^ o.u8000), "Unsigned 32767"},
        {"Long -2 ^ Long 70000", typed(o.lm2 ^ o.l70000), "Long -70002"},
        {"Int 16384 ^ -1", typed(o.i16384 ^ -1), "Int -16385"},
        {"255 ^ Int -2", typed(255 ^ o.im2), "Int -255"},
        {"Unsigned 0x8000 ^ 1", typed(o.u8000 ^ 1), "Unsigned 32769"},
        {"-1 ^ Unsigned 3", typed(-1 ^ o.u3), "Unsigned 65532"},
        {"Long 70000 ^ 1", typed(o.l70000 ^ 1), "Long 70001"},
        {"-1L ^ Int 16384", typed(-1L ^ o.i16384), "Long -16385"},

        {"+Int 30000", typed(+o.i30000), "Int 30000"},
        {"+Unsigned 0xFFFF", typed(+o.uffff), "Unsigned 65535"},
        {"+Long 70000", typed(+o.l70000), "Long 70000"},
        {"-Int -32768", typed(-o.imin), "Int -32768"},
        {"-Unsigned 3", typed(-o.u3), "Unsigned 65533"},
        {"-Long min", typed(-o.lmin), "Long -2147483648"},
        {"~Int 0", typed(~o.i0), "Int -1"},
        {"~Int 16384", typed(~o.i16384), "Int -16385"},
        {"~Unsigned 0", typed(~o.u0), "Unsigned 65535"},
        {"~Unsigned 0x8000", typed(~o.u8000), "Unsigned 32767"},
        {"~Long 0", typed(~o.l0), "Long -1"},
        {"~Long 70000", typed(~o.l70000), "Long -70001"},
        {"!Int 0", typed(!o.i0), "Int 1"},
        {"!Int -32768", typed(!o.imin), "Int 0"},
        {"!Unsigned 0", typed(!o.u0), "Int 1"},
        {"!Unsigned 0x8000", typed(!o.u8000), "Int 0"},
        {"!Long 0", typed(!o.l0), "Int 1"},
        {"!Long 65536 sees all 32 bits", typed(!o.l65536), "Int 0"},
        {"!Int 0 << 15", typed(!o.i0 << 15), "Int -32768"},
        {"~Int 0 * 30000 * 3", typed(~o.i0 * 30000 * 3), "Int -24464"},

        {"Int -1 < Unsigned 1", typed(o.im1 < o.u1), "Int 0"},
        {"Unsigned 1 > Int -1", typed(o.u1 > o.im1), "Int 0"},
        {"Int -1 == Unsigned 0xFFFF", typed(o.im1 == o.uffff), "Int 1"},
        {"Int -1 < Long 1", typed(o.im1 < o.l1), "Int 1"},
        {"Long 70000 > Int 30000", typed(o.l70000 > o.i30000), "Int 1"},
        {"Int -1 == Long 65535", typed(o.im1 == opaque(Long(65535L))), "Int 0"},
        {"Unsigned 0xFFFF > Long -2", typed(o.uffff > o.lm2), "Int 1"},
        {"Long -2 < Unsigned 0", typed(o.lm2 < o.u0), "Int 1"},
        {"Unsigned 0x8000 >= Unsigned 0xFFFF", typed(o.u8000 >= o.uffff), "Int 0"},
        {"Long min <= Long max", typed(o.lmin <= o.lmax), "Int 1"},
        {"Int -2 <= -2", typed(o.im2 <= -2), "Int 1"},
        {"-1 > Unsigned 0x8000", typed(-1 > o.u8000), "Int 1"},
        {"Unsigned 3 != 3", typed(o.u3 != 3), "Int 0"},
        {"3 >= Long 70000", typed(3 >= o.l70000), "Int 0"},
        {"Long 65536 != 0", typed(o.l65536 != 0), "Int 1"},
        {"Int -1 != 65535L", typed(o.im1 != 65535L), "Int 1"},
    };
    // The left side is the text from typed, so a failure prints both the type and the value that
    // were found, next to the expression in words.
    for (const TypedCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A count that is negative, or as large as the width or larger, shifts every
// bit out: 0, or -1 for a negative value shifted right.
TEST(IntegerModel, ShiftCountsOutsideTheWidthShiftEveryBitOut)
{
    // C++ leaves a shift by a negative count, or by the width or more, undefined, and x86 uses
    // just the low bits of the count, so a host shift of 1 by 32 could give 1. The operators
    // therefore have to test the count before they shift.
    const Operands o;
    // The width is that of the left operand: 1 << Int 16 is 0 in an Int, while Long 1 << Int 16 is
    // 65536. The count is judged at its full size: Long 65536 shifts everything out, though its
    // low 16 bits alone would be a count of 0.
    const TypedCase cases[] = {
        {"Int 3 << 15", typed(o.i3 << 15), "Int -32768"},
        {"Int 1 << 16", typed(opaque(Int(1)) << 16), "Int 0"},
        {"Int -1 << -1", typed(o.im1 << -1), "Int 0"},
        {"Int -1 << Int -16", typed(o.im1 << opaque(Int(-16))), "Int 0"},
        {"Int 1 << Long 65536", typed(opaque(Int(1)) << o.l65536), "Int 0"},
        {"Int 1 << Unsigned 0xFFFF", typed(opaque(Int(1)) << o.uffff), "Int 0"},
        {"Int -2 >> 15", typed(o.im2 >> 15), "Int -1"},
        {"Int -2 >> 16", typed(o.im2 >> 16), "Int -1"},
        {"Int -2 >> -1", typed(o.im2 >> -1), "Int -1"},
        {"Int 16384 >> 16", typed(o.i16384 >> 16), "Int 0"},
        {"Int 30000 >> Long min", typed(o.i30000 >> o.lmin), "Int 0"},
        {"Unsigned 0xFFFF >> 16", typed(o.uffff >> 16), "Unsigned 0"},
        {"Unsigned 0xFFFF << 16", typed(o.uffff << 16), "Unsigned 0"},
        {"Unsigned 0x8000 >> -1", typed(o.u8000 >> -1), "Unsigned 0"},
        {"Long 1 << 31", typed(o.l1 << 31), "Long -2147483648"},
        {"Long 1 << 32", typed(o.l1 << 32), "Long 0"},
        {"Long 1 << Int 16 is within a Long", typed(o.l1 << opaque(Int(16))), "Long 65536"},
        {"Long -2 >> 32", typed(o.lm2 >> 32), "Long -1"},
        {"Long 70000 >> 32", typed(o.l70000 >> 32), "Long 0"},
        {"Long 70000 << -1", typed(o.l70000 << -1), "Long 0"},
        {"1 << Int 16", typed(1 << opaque(Int(16))), "Int 0"},
        {"1L << Int 16", typed(1L << opaque(Int(16))), "Long 65536"},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// x op= y on a copy of x: what it stores, provided the result is x itself.
#define ASSIGNED(x, op, y)                                                      \
    [](auto v, const auto& w) {                                                 \
        auto& r = (v op w);                                                     \
        return &r == &v ? typed(v) : std::string("a result other than x");     \
    }(x, y)

TEST(IntegerModel, CompoundAssignmentStoresInTheLeftOperandsType)
{
    // ASSIGNED takes its left operand by value, so the operators change a copy. This is what lets
    // the operands be const, and it keeps the rows independent of their order.
    const Operands o;
    // The operation is done in the common type, and the result is then cut to the left operand's
    // type. Int 30000 += Long 70000 adds to 100000 and stores 100000 - 131072 = -31072. Int -7 /=
    // Unsigned 2 divides 65529 and stores 32764. char 100 += Int 30000 makes 30100, whose low 8
    // bits read as signed are -108.
    const TypedCase cases[] = {
        {"Int 30000 += Int 30000", ASSIGNED(o.i30000, +=, o.i30000), "Int -5536"},
        {"Int 30000 += Long 70000", ASSIGNED(o.i30000, +=, o.l70000), "Int -31072"},
        {"Int 30000 += 2.5", ASSIGNED(o.i30000, +=, 2.5), "Int 30002"},
        {"Int 3 -= Unsigned 5", ASSIGNED(o.i3, -=, opaque(Unsigned(5))), "Int -2"},
        {"Int 16384 *= 3", ASSIGNED(o.i16384, *=, 3), "Int -16384"},
        {"Int -7 /= Unsigned 2 divides as unsigned", ASSIGNED(o.im7, /=, o.u2), "Int 32764"},
        {"Int -7 %= 3", ASSIGNED(o.im7, %=, 3), "Int -1"},
        {"Int 3 <<= 14", ASSIGNED(o.i3, <<=, 14), "Int -16384"},
        {"Int -32768 >>= 15", ASSIGNED(o.imin, >>=, 15), "Int -1"},
        {"Int -2 &= Long 0x12345678", ASSIGNED(o.im2, &=, o.lbig), "Int 22136"},
        {"Int 16384 |= Unsigned 0x8000", ASSIGNED(o.i16384, |=, o.u8000), "Int -16384"},
        {"Int -1 ^= 16384", ASSIGNED(o.im1, ^=, 16384), "Int -16385"},

        {"Unsigned 0xFFFF += 2", ASSIGNED(o.uffff, +=, 2), "Unsigned 1"},
        {"Unsigned 3 -= Int 5", ASSIGNED(o.u3, -=, o.i5), "Unsigned 65534"},
        {"Unsigned 0x8000 *= 2", ASSIGNED(o.u8000, *=, 2), "Unsigned 0"},
        {"Unsigned 0xFFFF /= Int -2", ASSIGNED(o.uffff, /=, o.im2), "Unsigned 1"},
        {"Unsigned 0xFFFF %= 0x8000u", ASSIGNED(o.uffff, %=, 0x8000u), "Unsigned 32767"},
        {"Unsigned 0xFFFF <<= 8", ASSIGNED(o.uffff, <<=, 8), "Unsigned 65280"},
        {"Unsigned 0x8000 >>= 15", ASSIGNED(o.u8000, >>=, 15), "Unsigned 1"},
        {"Unsigned 0xFFFF &= Long 0x12345678", ASSIGNED(o.uffff, &=, o.lbig), "Unsigned 22136"},
        {"Unsigned 3 |= Int -32768", ASSIGNED(o.u3, |=, o.imin), "Unsigned 32771"},
        {"Unsigned 0xFFFF ^= 0x0F0F", ASSIGNED(o.uffff, ^=, 0x0F0F), "Unsigned 61680"},

        {"Long max += 1", ASSIGNED(o.lmax, +=, 1), "Long -2147483648"},
        {"Long -2 -= Unsigned 0xFFFF", ASSIGNED(o.lm2, -=, o.uffff), "Long -65537"},
        {"Long 70000 *= Long 70000", ASSIGNED(o.l70000, *=, o.l70000), "Long 605032704"},
        {"Long 70000 /= Int -2", ASSIGNED(o.l70000, /=, o.im2), "Long -35000"},
        {"Long -70000 %= 3", ASSIGNED(opaque(Long(-70000L)), %=, 3), "Long -1"},
        {"Long 70000 <<= 15", ASSIGNED(o.l70000, <<=, 15), "Long -2001207296"},
        {"Long -70001 >>= 4", ASSIGNED(opaque(Long(-70001L)), >>=, 4), "Long -4376"},
        {"Long 0x12345678 &= Int -32768", ASSIGNED(o.lbig, &=, o.imin), "Long 305397760"},
        {"Long 70000 |= Unsigned 0x8000", ASSIGNED(o.l70000, |=, o.u8000), "Long 102768"},
        {"Long 70000 ^= Int -1", ASSIGNED(o.l70000, ^=, o.im1), "Long -70001"},

        {"char 100 += Int 30000", ASSIGNED(opaque(char(100)), +=, o.i30000), "char -108"},
        {"char 1 <<= Int 33", ASSIGNED(opaque(char(1)), <<=, opaque(Int(33))), "char 0"},
        {"char -128 >>= Int 1", ASSIGNED(opaque(char(-128)), >>=, opaque(Int(1))), "char -64"},
        {"char 7 %= Int -4", ASSIGNED(opaque(char(7)), %=, opaque(Int(-4))), "char 3"},
    };
    // Besides a wrong type or value, this catches an operator that returns a copy: the macro
    // compares addresses and then yields a sentence that matches no row.
    for (const TypedCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

#undef ASSIGNED

// A conditional's two branches meet in the type one of them converts to.
TEST(IntegerModel, ConditionalTakesTheWiderBranchType)
{
    // The type of a conditional is settled while compiling from both branches, whichever is taken.
    // So no ? Long 0 : Int -1 is a Long, and the Int is widened with its sign to -1.
    const Operands o;
    // A condition the compiler cannot see keeps both branches and their conversions in the built
    // code.
    const bool yes = opaque(true), no = opaque(false);
    // For such mixed branches C++ needs an implicit conversion in one direction and not in both;
    // two would make the expression ill-formed. Making a narrowing conversion such as Long to Int
    // implicit would therefore stop these rows from compiling.
    const TypedCase cases[] = {
        {"yes ? Int -1 : Long 0", typed(yes ? o.im1 : o.l0), "Long -1"},
        {"no ? Long 0 : Int -1", typed(no ? o.l0 : o.im1), "Long -1"},
        {"yes ? Unsigned 0xFFFF : Long 0", typed(yes ? o.uffff : o.l0), "Long 65535"},
        {"yes ? Unsigned 0xFFFF : 0", typed(yes ? o.uffff : 0), "Unsigned 65535"},
        {"yes ? -1 : Unsigned 0", typed(yes ? -1 : o.u0), "Unsigned 65535"},
        {"yes ? Long 70000 : 0", typed(yes ? o.l70000 : 0), "Long 70000"},
        {"no ? 0 : Long 70000", typed(no ? 0 : o.l70000), "Long 70000"},
        {"Unsigned 0xFFFF to a host long", typed(static_cast<long>(o.uffff)), "host 65535"},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // A host double in the other branch takes the Int out of the model: the result is a plain
    // double, to which the Int converts.
    static_assert(std::is_same_v<decltype(yes ? o.i0 : 2.5), double>);
    // Here the result is the stored type Float, whereas Int + Float would give a Real. An Int
    // chosen this way is thus held with a float's precision.
    static_assert(std::is_same_v<decltype(yes ? o.i0 : Float()), Float>);
}

// The result type of every operator for every pair: C's usual conversions for
// a 16-bit int, and the left operand's type for a shift.
template <class A, class B, class R>
constexpr bool converts_to = std::is_same_v<decltype(A() + B()), R> && std::is_same_v<decltype(A() - B()), R> &&
                             std::is_same_v<decltype(A() * B()), R> && std::is_same_v<decltype(A() / B()), R> &&
                             std::is_same_v<decltype(A() % B()), R> && std::is_same_v<decltype(A() & B()), R> &&
                             std::is_same_v<decltype(A() | B()), R> && std::is_same_v<decltype(A() ^ B()), R> &&
                             std::is_same_v<decltype(A() < B()), Int> && std::is_same_v<decltype(A() == B()), Int>;
// R depends on A alone; B is there to show that the type of the count has no influence. A host
// left operand is brought into the model first, so a char shifted by an Int gives an Int.
template <class A, class B, class R>
constexpr bool shifts_as = std::is_same_v<decltype(A() << B()), R> && std::is_same_v<decltype(A() >> B()), R>;
// A missing operator makes this false instead of an error inside the template, so the
// static_assert that uses it is what fails. It checks that each form exists and gives a reference
// to the left operand; stored values are left to the compound assignment test.
template <class A, class B>
constexpr bool assigns_to = requires(A& a, B b) {
    { a += b } -> std::same_as<A&>;
    { a -= b } -> std::same_as<A&>;
    { a *= b } -> std::same_as<A&>;
    { a /= b } -> std::same_as<A&>;
    { a %= b } -> std::same_as<A&>;
    { a <<= b } -> std::same_as<A&>;
    { a >>= b } -> std::same_as<A&>;
    { a &= b } -> std::same_as<A&>;
    { a |= b } -> std::same_as<A&>;
    { a ^= b } -> std::same_as<A&>;
};
// The sign and complement operators keep the operand's type, but ! gives an Int even for a Long,
// since its result is a truth value.
template <class T>
constexpr bool unary_keeps = std::is_same_v<decltype(+T()), T> && std::is_same_v<decltype(-T()), T> &&
                             std::is_same_v<decltype(~T()), T> && std::is_same_v<decltype(!T()), Int>;

// Where the tables sample values, this covers types. Mixed pairs are listed in both directions
// because an overload that is missing on one side could let the host's own operator take the
// expression.
TEST(IntegerModel, EveryPairHasItsCType)
{
    using E = decltype(enum_one);
    static_assert(converts_to<Int, Int, Int> && converts_to<Unsigned, Unsigned, Unsigned> &&
                  converts_to<Long, Long, Long>);
    static_assert(converts_to<Int, Unsigned, Unsigned> && converts_to<Unsigned, Int, Unsigned>);
    static_assert(converts_to<Int, Long, Long> && converts_to<Long, Int, Long>);
    static_assert(converts_to<Unsigned, Long, Long> && converts_to<Long, Unsigned, Long>);
    // A host int counts as a 16-bit Int, so a plain constant in a program does not widen the
    // expression it stands in.
    static_assert(converts_to<Int, int, Int> && converts_to<int, Int, Int>);
    static_assert(converts_to<Int, char, Int> && converts_to<char, Int, Int>);
    static_assert(converts_to<Int, E, Int> && converts_to<E, Int, Int>);
    // A signed constant turns unsigned when it meets an Unsigned: -1 + Unsigned 0x8000 is 65535 +
    // 32768, which wraps to 32767.
    static_assert(converts_to<Unsigned, int, Unsigned> && converts_to<int, Unsigned, Unsigned>);
    static_assert(converts_to<Long, int, Long> && converts_to<int, Long, Long>);
    // A constant with the suffix L acts as a 32-bit Long, which is how a program asks for the
    // wider arithmetic: Int 30000 + 70000L is 100000, with no wrap at 16 bits.
    static_assert(converts_to<Int, long, Long> && converts_to<long, Int, Long>);
    static_assert(converts_to<Int, unsigned, Unsigned> && converts_to<unsigned, Int, Unsigned>);
    static_assert(converts_to<Unsigned, long, Long> && converts_to<long, Unsigned, Long>);

    static_assert(shifts_as<Int, Int, Int> && shifts_as<Int, Unsigned, Int> && shifts_as<Int, Long, Int>);
    static_assert(shifts_as<Unsigned, Int, Unsigned> && shifts_as<Unsigned, Long, Unsigned>);
    static_assert(shifts_as<Long, Int, Long> && shifts_as<Long, Unsigned, Long>);
    // A host value on the left takes its 16-bit type before the shift, which is why 1 << Int 15 is
    // -32768 and not 32768.
    static_assert(shifts_as<int, Int, Int> && shifts_as<char, Int, Int> && shifts_as<E, Int, Int>);
    // The suffix on the left decides the result: 1u << Int 15 is Unsigned 32768 and 1L << Int 15
    // is Long 32768.
    static_assert(shifts_as<unsigned, Int, Unsigned> && shifts_as<long, Int, Long>);
    static_assert(shifts_as<Int, int, Int> && shifts_as<Unsigned, long, Unsigned> && shifts_as<Long, int, Long>);

    // A wider right operand is accepted without a cast, as in C, although the store may drop its
    // high bits.
    static_assert(assigns_to<Int, Int> && assigns_to<Int, Unsigned> && assigns_to<Int, Long> &&
                  assigns_to<Int, int>);
    static_assert(assigns_to<Unsigned, Int> && assigns_to<Unsigned, Unsigned> && assigns_to<Unsigned, Long> &&
                  assigns_to<Unsigned, int>);
    static_assert(assigns_to<Long, Int> && assigns_to<Long, Unsigned> && assigns_to<Long, Long> &&
                  assigns_to<Long, long>);
    // A char is a built-in type, so these forms have to come from the types on the right. If they
    // were absent, a right operand that converts to a host integer could let the built-in operator
    // run, with the host's width and its own behaviour on a zero divisor.
    static_assert(assigns_to<char, Int> && assigns_to<char, Unsigned> && assigns_to<char, Long>);

    static_assert(unary_keeps<Int> && unary_keeps<Unsigned> && unary_keeps<Long>);
    SUCCEED();
}

// ------------------------------------------------------------ reals

TEST(RealModel, EvaluatesInExtendedPrecisionAndRoundsOnStore)
{
    Float f24 = opaque(Float(16777216));  // 2^24: the next float is 2^24 + 2
    // f24 + 1 is 16777217, which needs 25 significant bits where a float has 24. It survives
    // because the sum is a Real and the subtraction takes that Real as it is; the one rounding is
    // the store into f.
    Float f = f24 + 1 - f24;
    EXPECT_EQ(f.stored(), 1.0f) << "2^24 + 1 - 2^24 lost its 1: evaluated in float";
    Double d16 = opaque(Double(1e16));  // the next double is 1e16 + 2
    // The same check for Double: above 2^53, about 9.007e15, a double cannot hold odd integers, so
    // 1e16 + 1 evaluated in double falls back to 1e16 and the difference becomes 0.
    Double d = d16 + 1 - d16;
    EXPECT_EQ(d.stored(), 1.0) << "1e16 + 1 - 1e16 lost its 1: evaluated in double";
    // Stored, the sum is rounded to the destination.
    Float g = f24 + 1;
    // The same sum as before, but stored before the subtraction. 2^24 + 1 lies halfway between two
    // floats, and the tie goes to the even one, 2^24.
    EXPECT_EQ(g.stored(), 16777216.0f);
    // Rounded once, from the extended value: 1 + 2^-24 + 2^-60 is nearer
    // 1 + 2^-23 than 1. Rounded to double first, it would be the tie 1 + 2^-24,
    // which goes to the even 1.
    Double a = opaque(Double(1 + 0x1p-24)), b = opaque(Double(0x1p-60));
    Float once = a + b;
    // The sum needs 61 significant bits, more than the 53 of a double, so a conversion that passes
    // through double loses the 2^-60 that breaks the tie.
    EXPECT_EQ(once.stored(), 1 + 0x1p-23f) << "rounded twice";
    // A Double is rounded from the extended value as well: 1 + 2^-52 + 2^-53
    // - 2^-80 is held as 1 + 2^-52 + 2^-53, a tie that goes to the even
    // 1 + 2^-51; the sum rounded straight to double would be 1 + 2^-52.
    Double c = opaque(Double(1 + 0x1p-52)), e = opaque(Double(0x1p-53 - 0x1p-80));
    Double tie = c + e;
    // Both operands are exact as doubles, so the difference between the two possible results comes
    // from the addition and the store, not from the constants.
    EXPECT_EQ(tie.stored(), 1 + 0x1p-51) << "not rounded from the extended sum";
    Float third = Real(1) / opaque(Int(3));
    EXPECT_EQ(third.stored(), 1.0f / 3.0f);
    // 0.11 held as a float is 0x3DE147AE.
    Float inrate = 0.11;
    // Comparing bits shows the exact float held, where a comparison with another rounded constant
    // could hide a shared error.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(inrate.stored()), 0x3DE147AEu);
    // A real passed to formatted output is rounded to double: 18 digits of
    // the double 1/3 end in ...315, those of the extended value in ...333.
    EXPECT_EQ(print("%.17e", Real(1) / opaque(Int(3))), "3.33333333333333315e-01");
    // A float keeps about seven significant digits, so the printed value leaves the constant at
    // the eighth decimal, 1.23456788 against 1.23456789. Digits closer to the constant would mean
    // that the extra precision was kept instead of being lost on store.
    Float x = 1.23456789;  // widened to double unchanged
    EXPECT_EQ(print("%.12lf", x), "1.234567880630");
}

TEST(RealModel, CompoundInterestRoundsOnlyOnStore)
{
    // value is declared without an initialiser; the loop stores into it before reading it.
    Float amount = 5000, inrate = 0.11, value;
    std::string table;
    for (Int year = 0; year <= 10; year = year + 1) {
        // The row is printed before the year's interest is added, so row 0 shows the starting
        // 5000.00 and the loop makes eleven rows.
        table += print("%2d\t\t%8.2f\n", year, amount);
        // The product and the sum stay extended, and the store into value is the one rounding in a
        // pass. The assignment that follows copies a Float to a Float and rounds nothing.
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
        // volatile makes the program store the product as a float before it is added. Each pass
        // thus rounds twice, and the compiler cannot keep extra precision in a register or fuse
        // the two operations.
        volatile float product = fr * fa;
        fa = fa + product;
    }
    // The rounding errors build up until the last two rows print a cent lower, 12790.18 and
    // 14197.10. The search covers both rows together, and on failure the whole table is printed.
    EXPECT_NE(in_float.find("12790.18\r\n14197.10\r\n"), std::string::npos) << in_float;
}

TEST(RealModel, ConversionToIntegerTruncatesAndKeepsTheLowBits)
{
    // A Float and a Double are converted directly here, with the cast a program would write, while
    // most rows below start from a Real.
    Float neg = opaque(Float(-2.7));
    Double big = opaque(Double(70000.9));
    // The fraction is dropped first, giving a 64-bit integer, and then the low bits are kept.
    // 70000.9 becomes 70000 and then 70000 - 65536 = 4464; 3e9 as a Long is 3000000000 - 2^32 =
    // -1294967296. The suffix L on 0x1p63L is needed because a double near 2^63 is too coarse to
    // hold the 5.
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
    // 1e-20 is a normal float, but its square lies below 2^-126, about 1.18e-38, the smallest
    // normal one.
    Float tiny = opaque(Float(1e-20));
    Float product = tiny * tiny;  // 1e-40: stored as a denormal, no fault
    EXPECT_EQ(product.stored(), 1e-40f);
    // Copying has to move the stored float as it is. A copy that widened the value to a Real and
    // rounded it back would count as a use and end the program with the denormal fault.
    Float copy = product;  // a copy is not a use
    Float assigned;
    // Assignment is checked apart from construction, as the two are separate functions of a class.
    assigned = copy;
    EXPECT_EQ(assigned.stored(), 1e-40f);
    // The middle value, 1e-40, is held as a Real, where it is no denormal, so the second product
    // raises no fault. The result, 1e-60, is far below the smallest float denormal, about 1.4e-45,
    // and is stored as 0.
    Float zero = tiny * tiny * tiny;  // below the smallest denormal
    EXPECT_EQ(zero.stored(), 0.0f);
    Double dtiny = opaque(Double(1e-200));
    // 1e-400 is representable in the extended range but lies below the smallest double denormal,
    // about 4.9e-324. The store therefore gives 0 and no fault.
    Double dproduct = dtiny * dtiny;
    EXPECT_EQ(dproduct.stored(), 0.0);
    // The smallest normal values are no denormals.
    Float fmin = opaque(Float(0x1p-126));
    // The lower edge of the denormal check: 2^-126 is the smallest normal float and may be used. A
    // test that was off by one here would end the program.
    EXPECT_EQ(print("%e", fmin * 2), "2.350989e-38");
    Double dmin = opaque(Double(0x1p-1022));
    // A comparison is a use like any arithmetic, so this shows that the smallest normal double can
    // be read without a fault.
    EXPECT_EQ(Int(dmin < 1), 1);
}

// ------------------------------------------------------------ faults

TEST(RealModelDeathTest, InvalidOperationIsDomain)
{
    Double zero = opaque(Double(0));
    // Zero divided by zero has no value at all and is reported as Domain. A non-zero dividend over
    // zero gives Divide by 0 instead.
    EXPECT_EXIT(print("%f", zero / zero), testing::ExitedWithCode(3), stderr_is(domain));
    // The zero divisor is an Int, but the dividend is a Real, so the division is a real one and
    // ends with the real fault and not with the integer Divide error.
    EXPECT_EXIT(print("%f", opaque(Real(0)) / opaque(Int(0))), testing::ExitedWithCode(3), stderr_is(domain));
    // A real too large for a 64-bit integer, on conversion.
    EXPECT_EXIT(print("%d", Int(opaque(Real(1e19)))), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%ld", Long(opaque(Real(-1e19)))), testing::ExitedWithCode(3), stderr_is(domain));
    // The exact upper edge: the largest 64-bit signed integer is 2^63 - 1, so 2^63 is the first
    // value out of range. On the negative side -2^63 itself would still fit.
    EXPECT_EXIT(print("%ld", Long(opaque(Real(0x1p63)))), testing::ExitedWithCode(3), stderr_is(domain));
    // Infinities come only from input; their difference is invalid.
    Float inf = opaque(Float(HUGE_VAL));
    // Holding an infinity in a Float is not an overflow, as the value was infinite before the
    // store. The fault comes from the subtraction, which has no defined result.
    EXPECT_EXIT(print("%f", inf - inf), testing::ExitedWithCode(3), stderr_is(domain));
    EXPECT_EXIT(print("%f", inf * 0), testing::ExitedWithCode(3), stderr_is(domain));
    // The conversion reports Domain too, because an infinity has no integer value whose low bits
    // could be kept.
    EXPECT_EXIT(print("%d", Int(inf)), testing::ExitedWithCode(3), stderr_is(domain));
}

TEST(RealModelDeathTest, ADenormalUsedIsDenormal)
{
    // Making the operands raises no fault: a denormal may be created, stored and copied. Each
    // statement below uses the value in a different way, and any such use ends the program.
    Float d = opaque(Float(1e-40));
    Double dd = opaque(Double(1e-310));
    EXPECT_EXIT(print("%f", d + 1), testing::ExitedWithCode(3), stderr_is(denormal));
    // The fault depends on the operand and not on the result, which here would be an exact 0.
    EXPECT_EXIT(print("%f", d * 0), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%d", d < 1), testing::ExitedWithCode(3), stderr_is(denormal));
    // Even a test for zero is a use. A program cannot find out by comparing whether a stored value
    // has underflowed.
    EXPECT_EXIT(print("%d", d == 0), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%d", (Int)d), testing::ExitedWithCode(3), stderr_is(denormal));
    // Negation changes just the sign, yet it goes through the extended form and so reads the
    // denormal.
    EXPECT_EXIT(print("%f", -d), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", d), testing::ExitedWithCode(3), stderr_is(denormal));  // widened for output
    // 1e-40 would be a perfectly normal double. It is the reading of the Float that faults, so
    // storing into a wider type is a use, unlike a copy from Float to Float.
    EXPECT_EXIT(
        {
            Double wide = d;  // widened on store
            print("%f", wide);
        },
        testing::ExitedWithCode(3), stderr_is(denormal));
    // 1e-310 lies below 2^-1022, about 2.2e-308, so it is denormal as a double. The same rule
    // holds for both stored types.
    EXPECT_EXIT(print("%e", dd), testing::ExitedWithCode(3), stderr_is(denormal));
    EXPECT_EXIT(print("%f", dd + 0), testing::ExitedWithCode(3), stderr_is(denormal));
    // The denormal operand is found before the division by zero.
    EXPECT_EXIT(print("%f", d / 0), testing::ExitedWithCode(3), stderr_is(denormal));
}

TEST(RealModelDeathTest, DivisionByZero)
{
    Float one = opaque(Float(1));
    // The integer constant 0 is converted to a real, so the fault is the two-line real one. With
    // an Int dividend the same divisor would give the one-line Divide error.
    EXPECT_EXIT(print("%f", one / 0), testing::ExitedWithCode(3), stderr_is(divide_by_zero));
    // The sign of the dividend makes no difference, nor does mixing a Double with a Float.
    EXPECT_EXIT(print("%f", opaque(Double(-5)) / opaque(Float(0))), testing::ExitedWithCode(3),
                stderr_is(divide_by_zero));
}

TEST(RealModelDeathTest, OverflowOnStoreAndInTheExtendedRange)
{
    // 3e38 * 10 fits the extended range; the store into a Float overflows.
    Float a = opaque(Float(3e38)), ten = opaque(Float(10));
    // The expected text has the first message and not the second, which fixes the moment of the
    // fault: at the store into b, after the statement before it and before the one that follows.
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
    // The compound form stores as well: 2e38 + 2e38 is 4e38, above the largest float, about
    // 3.4e38.
    EXPECT_EXIT(
        {
            Float b = opaque(Float(2e38));
            b += b;
            c16::fprintf(c16::stderr, "after %f\n", b);
        },
        testing::ExitedWithCode(3), stderr_is(overflow));
    // The checks that use this value climb through the ranges. 1e309 is above the largest double,
    // about 1.8e308, but fits the extended range. In the last check each product adds 308 to the
    // exponent, so an 80-bit extended format, which ends near 1e4932, is passed at the sixteenth
    // product, 1e5236; twenty rounds leave a margin.
    Double big = opaque(Double(1e308));
    // A Double is checked on store just as a Float is, against its own larger range.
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
    // 3e38 is still below the largest float, about 3.4e38, so this store must succeed where 3e38 *
    // 10 must not.
    Float b = a * ten;
    EXPECT_EQ(b.stored(), 3e38f);
    // The largest finite float. Multiplying it by 1 sends it through the extended form and back,
    // and the range check on store must let the limit itself pass unchanged.
    Float max = opaque(Float(0x1.fffffep127));
    Float same = max * 1;
    EXPECT_EQ(same.stored(), max.stored());
}

}  // namespace
