// The numeric model of the machine.
//
// Int and Unsigned are 16 bits and Long is 32 bits; every operation wraps in
// its own width, and mixed operands follow C's usual conversions for a 16-bit
// int (Int < Unsigned < Long). A host integer (a literal, say) or an unscoped
// enumerator counts as an Int, a host long as a Long. A shift has the type of
// its left operand; a right shift of a negative value fills with its sign, and
// a count that is negative or at least the width shifts every bit out.
// Int converts to int (for subscripts, conditions and switch) and Unsigned to
// a host long, but every integer operator of C is defined on them, so none
// falls back to host arithmetic; a compound assignment into a host integer (a
// char) from one of them computes in the model too. What C does not allow (%
// or a bitwise operator on a real) does not compile, nor does a conditional
// whose branches each convert to the other (an Int with an int, a char, a long
// or an Unsigned; an Unsigned with a long), nor one of an Unsigned or a Long
// with a real. && and || give a host bool, 0 or 1.
//
// Float and Double are 4- and 8-byte storage. Arithmetic on reals yields a
// Real: an extended-precision temporary (64-bit significand, round to nearest)
// that is rounded only when it is stored into a Float or Double. A function
// that C declares float or double returns a Real, unrounded.
//
// Faults are found from values: a denormal Float or Double faults when it is
// loaded (used as an operand, converted or widened; copying is not a use), a
// NaN result is an invalid operation, an infinite result of finite operands is
// an overflow (a division by zero where the divisor is zero), and a store that
// rounds a finite value to infinity overflows.
#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "c16/fault.hpp"

// Every real is computed in the x87's extended format; a target whose long
// double is anything else (-mlong-double-64, -mlong-double-128, another
// architecture) would compute every real wrongly.
static_assert(LDBL_MANT_DIG == 64,
              "c16 needs long double to be the x87's 80-bit extended format, with a 64-bit significand "
              "(Linux with glibc on x86-64, without -mlong-double-64 or -mlong-double-128)");

namespace c16 {

class Int;
class Unsigned;
class Long;
class Real;
class Float;
class Double;

namespace detail {

template <class T>
inline constexpr bool is_machine_int =
    std::is_same_v<T, Int> || std::is_same_v<T, Unsigned> || std::is_same_v<T, Long>;
template <class T>
inline constexpr bool is_machine_real =
    std::is_same_v<T, Real> || std::is_same_v<T, Float> || std::is_same_v<T, Double>;
template <class T>
inline constexpr bool is_machine = is_machine_int<T> || is_machine_real<T>;

template <class T>
concept host_integer = std::is_integral_v<T> || (std::is_enum_v<T> && std::is_convertible_v<T, int>);

template <class T>
concept integer_like = is_machine_int<T> || host_integer<T>;
template <class T>
concept real_like = is_machine_real<T> || std::is_floating_point_v<T>;
template <class T>
concept arithmetic_like = integer_like<T> || real_like<T>;

// The machine type a host integer stands for.
template <class T>
struct machine_of {
    using type = T;
};
template <host_integer T>
struct machine_of<T> {
    using type = std::conditional_t<(sizeof(T) > 4), Long,
                                    std::conditional_t<(std::is_unsigned_v<T> && sizeof(T) >= 2), Unsigned, Int>>;
};
template <class T>
using machine_t = typename machine_of<T>::type;

template <class T>
inline constexpr int rank = std::is_same_v<T, Long> ? 3 : std::is_same_v<T, Unsigned> ? 2 : 1;

template <class A, class B>
using int_result =
    std::conditional_t<(rank<machine_t<A>> >= rank<machine_t<B>>), machine_t<A>, machine_t<B>>;

template <class A, class B>
concept int_operands = integer_like<A> && integer_like<B> && (is_machine_int<A> || is_machine_int<B>);

template <class A, class B>
concept real_operands = arithmetic_like<A> && arithmetic_like<B> && (real_like<A> || real_like<B>) &&
                        (is_machine<A> || is_machine<B>);

inline bool is_nan(long double x) { return __builtin_isnan(x); }
inline bool is_inf(long double x) { return __builtin_isinf(x); }

// A load of a stored real: a denormal operand faults.
inline long double load(float f)
{
    if (f != 0 && __builtin_fabsf(f) < __FLT_MIN__) fault(Fault::denormal);
    return f;
}
inline long double load(double d)
{
    if (d != 0 && __builtin_fabs(d) < __DBL_MIN__) fault(Fault::denormal);
    return d;
}

// A store of an extended value: rounding a finite value to infinity overflows;
// a result below the smallest normal value becomes a denormal or 0.
inline float store_float(long double x)
{
    float f = static_cast<float>(x);
    if (is_inf(f) && !is_inf(x)) fault(Fault::overflow);
    return f;
}
inline double store_double(long double x)
{
    double d = static_cast<double>(x);
    if (is_inf(d) && !is_inf(x)) fault(Fault::overflow);
    return d;
}

// Truncation toward zero into a 64-bit integer, as the coprocessor stores one.
inline std::int64_t truncate(long double x)
{
    if (!(x > -9223372036854775809.0L && x < 9223372036854775808.0L)) fault(Fault::domain);
    return static_cast<std::int64_t>(x);
}

}  // namespace detail

// ---------------------------------------------------------------- integers

class Int {
public:
    constexpr Int() = default;
    template <detail::host_integer T>
    constexpr Int(T x) : v_(static_cast<std::int16_t>(static_cast<std::uint16_t>(x)))
    {
    }
    constexpr Int(Unsigned u);
    constexpr explicit Int(Long l);
    explicit Int(Real r);

    constexpr operator int() const { return v_; }
    constexpr std::int16_t value() const { return v_; }

    constexpr Int& operator++() { return *this = Int(v_ + 1); }
    constexpr Int& operator--() { return *this = Int(v_ - 1); }
    constexpr Int operator++(int)
    {
        Int old = *this;
        ++*this;
        return old;
    }
    constexpr Int operator--(int)
    {
        Int old = *this;
        --*this;
        return old;
    }

private:
    std::int16_t v_ = 0;
};

class Unsigned {
public:
    constexpr Unsigned() = default;
    template <detail::host_integer T>
    constexpr Unsigned(T x) : v_(static_cast<std::uint16_t>(x))
    {
    }
    constexpr Unsigned(Int i) : v_(static_cast<std::uint16_t>(i.value())) {}
    constexpr explicit Unsigned(Long l);
    explicit Unsigned(Real r);

    constexpr explicit operator bool() const { return v_ != 0; }
    // To a host long, as C converts it. With it a conditional of an Unsigned
    // and a host long does not compile, where the host would take the Unsigned.
    template <class T>
        requires(std::is_integral_v<T> && std::is_same_v<detail::machine_t<T>, Long>)
    constexpr operator T() const
    {
        return v_;
    }
    constexpr std::uint16_t value() const { return v_; }

    constexpr Unsigned& operator++() { return *this = Unsigned(v_ + 1); }
    constexpr Unsigned& operator--() { return *this = Unsigned(v_ - 1); }
    constexpr Unsigned operator++(int)
    {
        Unsigned old = *this;
        ++*this;
        return old;
    }
    constexpr Unsigned operator--(int)
    {
        Unsigned old = *this;
        --*this;
        return old;
    }

private:
    std::uint16_t v_ = 0;
};

class Long {
public:
    constexpr Long() = default;
    template <detail::host_integer T>
    constexpr Long(T x) : v_(static_cast<std::int32_t>(static_cast<std::uint32_t>(x)))
    {
    }
    constexpr Long(Int i) : v_(i.value()) {}
    constexpr Long(Unsigned u) : v_(u.value()) {}
    explicit Long(Real r);

    constexpr explicit operator bool() const { return v_ != 0; }
    constexpr std::int32_t value() const { return v_; }

    constexpr Long& operator++() { return *this = Long(static_cast<std::int64_t>(v_) + 1); }
    constexpr Long& operator--() { return *this = Long(static_cast<std::int64_t>(v_) - 1); }
    constexpr Long operator++(int)
    {
        Long old = *this;
        ++*this;
        return old;
    }
    constexpr Long operator--(int)
    {
        Long old = *this;
        --*this;
        return old;
    }

private:
    std::int32_t v_ = 0;
};

constexpr Int::Int(Unsigned u) : v_(static_cast<std::int16_t>(u.value())) {}
constexpr Int::Int(Long l) : v_(static_cast<std::int16_t>(static_cast<std::uint16_t>(l.value()))) {}
constexpr Unsigned::Unsigned(Long l) : v_(static_cast<std::uint16_t>(l.value())) {}

namespace detail {

// The value of an operand once converted to the machine type R.
template <class R, class A>
constexpr std::int64_t as(const A& a)
{
    return R(machine_t<A>(a)).value();
}

}  // namespace detail

template <class T>
    requires detail::is_machine_int<T>
constexpr T operator+(const T& a)
{
    return a;
}

template <class T>
    requires detail::is_machine_int<T>
constexpr T operator-(const T& a)
{
    return T(-static_cast<std::int64_t>(a.value()));
}

template <class T>
    requires detail::is_machine_int<T>
constexpr T operator~(const T& a)
{
    return T(~static_cast<std::int64_t>(a.value()));
}

template <class T>
    requires detail::is_machine_int<T>
constexpr Int operator!(const T& a)
{
    return Int(a.value() == 0);
}

// Operators whose exact result, on operands converted to the result type,
// needs only wrapping back into it.
#define C16_INT_WRAPPED(op)                                                     \
    template <class A, class B>                                                 \
        requires detail::int_operands<A, B>                                     \
    constexpr detail::int_result<A, B> operator op(const A& a, const B& b)      \
    {                                                                           \
        using R = detail::int_result<A, B>;                                     \
        return R(detail::as<R>(a) op detail::as<R>(b));                         \
    }
C16_INT_WRAPPED(+)
C16_INT_WRAPPED(-)
C16_INT_WRAPPED(&)
C16_INT_WRAPPED(|)
C16_INT_WRAPPED(^)
#undef C16_INT_WRAPPED

template <class A, class B>
    requires detail::int_operands<A, B>
constexpr detail::int_result<A, B> operator*(const A& a, const B& b)
{
    using R = detail::int_result<A, B>;
    return R(static_cast<std::int64_t>(static_cast<std::uint64_t>(detail::as<R>(a)) *
                                       static_cast<std::uint64_t>(detail::as<R>(b))));
}

namespace detail {

// Division truncates toward zero and the remainder takes the dividend's sign.
// A zero divisor, or an Int quotient that does not fit (-32768 / -1), is the
// processor's divide fault.
template <class R>
constexpr void check_division(std::int64_t x, std::int64_t y)
{
    if (y == 0) fault(Fault::divide_error);
    if constexpr (std::is_same_v<R, Int>) {
        if (x == -32768 && y == -1) fault(Fault::divide_error);
    }
}

}  // namespace detail

template <class A, class B>
    requires detail::int_operands<A, B>
constexpr detail::int_result<A, B> operator/(const A& a, const B& b)
{
    using R = detail::int_result<A, B>;
    std::int64_t x = detail::as<R>(a), y = detail::as<R>(b);
    detail::check_division<R>(x, y);
    return R(x / y);
}

template <class A, class B>
    requires detail::int_operands<A, B>
constexpr detail::int_result<A, B> operator%(const A& a, const B& b)
{
    using R = detail::int_result<A, B>;
    std::int64_t x = detail::as<R>(a), y = detail::as<R>(b);
    detail::check_division<R>(x, y);
    return R(x % y);
}

namespace detail {

template <class R>
inline constexpr std::int64_t width = std::is_same_v<R, Long> ? 32 : 16;

}  // namespace detail

// A shift has the type of its left operand, whatever the count's type. A
// count that is negative or at least the width shifts every bit out.
template <class A, class B>
    requires detail::int_operands<A, B>
constexpr detail::machine_t<A> operator<<(const A& a, const B& b)
{
    using R = detail::machine_t<A>;
    std::int64_t n = detail::as<detail::machine_t<B>>(b);
    if (n < 0 || n >= detail::width<R>) return R(0);
    return R(static_cast<std::uint64_t>(detail::as<R>(a)) << n);
}

// A right shift of a negative Int or Long fills with its sign, as the
// processor's arithmetic shift does; an Unsigned fills with zeros.
template <class A, class B>
    requires detail::int_operands<A, B>
constexpr detail::machine_t<A> operator>>(const A& a, const B& b)
{
    using R = detail::machine_t<A>;
    std::int64_t x = detail::as<R>(a), n = detail::as<detail::machine_t<B>>(b);
    if (n < 0 || n >= detail::width<R>) return R(x < 0 ? -1 : 0);
    return R(x >> n);
}

// A comparison yields the Int 1 when it holds and 0 when it does not.
#define C16_INT_COMPARISON(op)                                                  \
    template <class A, class B>                                                 \
        requires detail::int_operands<A, B>                                     \
    constexpr Int operator op(const A& a, const B& b)                           \
    {                                                                           \
        using R = detail::int_result<A, B>;                                     \
        return Int(detail::as<R>(a) op detail::as<R>(b));                       \
    }
C16_INT_COMPARISON(==)
C16_INT_COMPARISON(!=)
C16_INT_COMPARISON(<)
C16_INT_COMPARISON(<=)
C16_INT_COMPARISON(>)
C16_INT_COMPARISON(>=)
#undef C16_INT_COMPARISON

// ---------------------------------------------------------------- reals

class Real {
public:
    constexpr Real() = default;
    template <class T>
        requires std::is_arithmetic_v<T>
    constexpr Real(T x) : v(static_cast<long double>(x))
    {
    }
    constexpr Real(Int i) : v(i.value()) {}
    constexpr Real(Unsigned u) : v(u.value()) {}
    constexpr Real(Long l) : v(l.value()) {}
    Real(Float f);
    Real(Double d);

    long double v = 0;
};

class Float {
public:
    Float() = default;
    template <class T>
        requires(detail::arithmetic_like<T> && !std::is_same_v<T, Float>)
    Float(const T& x) : v_(detail::store_float(Real(x).v))
    {
    }
    // The four bytes as stored, for a program that looks at them.
    float stored() const { return v_; }
    template <class T>
    Float& operator+=(const T& b);
    template <class T>
    Float& operator-=(const T& b);
    template <class T>
    Float& operator*=(const T& b);
    template <class T>
    Float& operator/=(const T& b);

private:
    float v_ = 0;
};

class Double {
public:
    Double() = default;
    template <class T>
        requires(detail::arithmetic_like<T> && !std::is_same_v<T, Double>)
    Double(const T& x) : v_(detail::store_double(Real(x).v))
    {
    }
    double stored() const { return v_; }
    template <class T>
    Double& operator+=(const T& b);
    template <class T>
    Double& operator-=(const T& b);
    template <class T>
    Double& operator*=(const T& b);
    template <class T>
    Double& operator/=(const T& b);

private:
    double v_ = 0;
};

inline Real::Real(Float f) : v(detail::load(f.stored())) {}
inline Real::Real(Double d) : v(detail::load(d.stored())) {}

inline Int::Int(Real r) : Int(detail::truncate(r.v)) {}
inline Unsigned::Unsigned(Real r) : Unsigned(detail::truncate(r.v)) {}
inline Long::Long(Real r) : Long(detail::truncate(r.v)) {}

namespace detail {

inline Real checked(long double r, long double a, long double b)
{
    if (is_nan(r)) fault(Fault::domain);
    if (is_inf(r) && !is_inf(a) && !is_inf(b)) fault(Fault::overflow);
    return Real(r);
}

}  // namespace detail

template <class A, class B>
    requires detail::real_operands<A, B>
inline Real operator+(const A& a, const B& b)
{
    long double x = Real(a).v, y = Real(b).v;
    return detail::checked(x + y, x, y);
}

template <class A, class B>
    requires detail::real_operands<A, B>
inline Real operator-(const A& a, const B& b)
{
    long double x = Real(a).v, y = Real(b).v;
    return detail::checked(x - y, x, y);
}

template <class A, class B>
    requires detail::real_operands<A, B>
inline Real operator*(const A& a, const B& b)
{
    long double x = Real(a).v, y = Real(b).v;
    return detail::checked(x * y, x, y);
}

template <class A, class B>
    requires detail::real_operands<A, B>
inline Real operator/(const A& a, const B& b)
{
    long double x = Real(a).v, y = Real(b).v;
    if (y == 0) {
        if (x == 0) fault(Fault::domain);
        if (!detail::is_inf(x)) fault(Fault::divide_by_zero);
    }
    return detail::checked(x / y, x, y);
}

inline Real operator-(const Real& a) { return Real(-a.v); }
inline Real operator-(const Float& a) { return -Real(a); }
inline Real operator-(const Double& a) { return -Real(a); }

// Comparing with a NaN is an invalid operation.
#define C16_REAL_COMPARISON(op)                                                 \
    template <class A, class B>                                                 \
        requires detail::real_operands<A, B>                                    \
    inline Int operator op(const A& a, const B& b)                              \
    {                                                                           \
        long double x = Real(a).v, y = Real(b).v;                               \
        if (detail::is_nan(x) || detail::is_nan(y)) fault(Fault::domain);       \
        return Int(x op y);                                                     \
    }
C16_REAL_COMPARISON(==)
C16_REAL_COMPARISON(!=)
C16_REAL_COMPARISON(<)
C16_REAL_COMPARISON(<=)
C16_REAL_COMPARISON(>)
C16_REAL_COMPARISON(>=)
#undef C16_REAL_COMPARISON

// ---------------------------------------------------------------- compound assignment

namespace detail {

// A compound assignment the integer model computes: into a machine integer,
// or into a host integer (a char) from a machine integer.
template <class L, class T>
concept int_compound = is_machine_int<L> || (std::is_integral_v<L> && is_machine_int<T>);

// A result converted to the type it is stored in, as C converts it.
template <class L, class R>
constexpr L stored(const R& r)
{
    if constexpr (std::is_integral_v<L>)
        return static_cast<L>(r.value());
    else
        return static_cast<L>(r);
}

}  // namespace detail

// A compound assignment stores its result converted to the left operand's type.
#define C16_INT_COMPOUND(op)                                                    \
    template <class L, class T>                                                 \
        requires detail::int_compound<L, T> && requires(L a, T b) { a op b; }   \
    constexpr L& operator op##=(L& a, const T& b)                               \
    {                                                                           \
        return a = detail::stored<L>(a op b);                                   \
    }
C16_INT_COMPOUND(+)
C16_INT_COMPOUND(-)
C16_INT_COMPOUND(*)
C16_INT_COMPOUND(/)
C16_INT_COMPOUND(%)
C16_INT_COMPOUND(<<)
C16_INT_COMPOUND(>>)
C16_INT_COMPOUND(&)
C16_INT_COMPOUND(|)
C16_INT_COMPOUND(^)
#undef C16_INT_COMPOUND

#define C16_COMPOUND(Type, op)                                                  \
    template <class T>                                                          \
    inline Type& Type::operator op##=(const T& b)                               \
    {                                                                           \
        return *this = static_cast<Type>(*this op b);                           \
    }
C16_COMPOUND(Float, +)
C16_COMPOUND(Float, -)
C16_COMPOUND(Float, *)
C16_COMPOUND(Float, /)
C16_COMPOUND(Double, +)
C16_COMPOUND(Double, -)
C16_COMPOUND(Double, *)
C16_COMPOUND(Double, /)
#undef C16_COMPOUND

static_assert(sizeof(Int) == 2 && sizeof(Unsigned) == 2 && sizeof(Long) == 4);
static_assert(sizeof(Float) == 4 && sizeof(Double) == 8);

}  // namespace c16
