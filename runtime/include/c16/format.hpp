// Formats checked at compile time, and the arguments erased for the engines.
//
// printf's conversions: %d %u %c %s %f %e %% with the flags '-' and '0', a
// width and a precision as digits or '*', and the length letter l (%ld; for
// %f and %e it changes nothing). scanf's: %d %ld %f %e %lf %le %s %c and
// scansets %[...], with '*' to drop a field and a width. A conversion whose
// argument has the wrong type does not compile, nor does a width or precision
// beyond what the machine's int holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "c16/number.hpp"

namespace c16 {

struct FILE;

namespace detail {

// ------------------------------------------------------------ print arguments

enum class PrintClass : std::uint8_t { none, integer, unsigned_int, long_int, real, chars, pointer };

template <class T>
consteval PrintClass print_class()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Int> || std::is_same_v<U, bool> || std::is_same_v<U, char> ||
                  std::is_same_v<U, signed char> || std::is_same_v<U, unsigned char> ||
                  std::is_same_v<U, short> || std::is_same_v<U, int>)
        return PrintClass::integer;
    else if constexpr (std::is_same_v<U, Unsigned> || std::is_same_v<U, unsigned short> ||
                       std::is_same_v<U, unsigned>)
        return PrintClass::unsigned_int;
    else if constexpr (std::is_same_v<U, Long> || std::is_same_v<U, long> || std::is_same_v<U, long long>)
        return PrintClass::long_int;
    else if constexpr (is_machine_real<U> || std::is_floating_point_v<U>)
        return PrintClass::real;
    else if constexpr (std::is_array_v<U>) {
        using E = std::remove_cv_t<std::remove_extent_t<U>>;
        return std::is_same_v<E, char> ? PrintClass::chars : PrintClass::pointer;
    } else if constexpr (std::is_pointer_v<U>) {
        using E = std::remove_cv_t<std::remove_pointer_t<U>>;
        return std::is_same_v<E, char> ? PrintClass::chars : PrintClass::pointer;
    } else if constexpr (std::is_null_pointer_v<U>)
        return PrintClass::pointer;
    else
        return PrintClass::none;
}

// Called only when a format is wrong, so that the format does not compile.
void printf_format_has_an_unknown_conversion();
void printf_argument_does_not_match_its_conversion();
void printf_has_too_few_arguments();
void printf_has_too_many_arguments();
void printf_width_or_precision_is_beyond_32767();
void scanf_format_has_an_unknown_conversion();
void scanf_destination_does_not_match_its_conversion();
void scanf_has_too_few_destinations();
void scanf_has_too_many_destinations();
void scanf_width_is_beyond_32767();

consteval bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The largest width or precision a format may give: the machine's int holds it.
inline constexpr int largest_width = 32767;

// The number written in digits at p, taken, as the engines read a width or a
// precision; a larger one than largest_width (no checked format has one)
// counts as largest_width.
inline int take_width(const char*& p)
{
    int v = 0;
    for (unsigned d; (d = static_cast<unsigned char>(*p) - '0') <= 9; ++p)
        if (v <= largest_width) v = v * 10 + static_cast<int>(d);
    return v <= largest_width ? v : largest_width;
}

// The number written in digits from s[i]; i ends past them. `too_large` is
// called when it exceeds largest_width.
consteval int width_at(const char* s, std::size_t len, std::size_t& i, void (*too_large)())
{
    int v = 0;
    for (; i < len && is_digit(s[i]); ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > largest_width) too_large();
    }
    return v;
}

consteval void check_print(const char* s, std::size_t len, const PrintClass* cls, std::size_t n)
{
    std::size_t arg = 0;
    auto take = [&](bool ok_integer, bool ok_unsigned, bool ok_long, bool ok_real, bool ok_chars,
                    bool ok_pointer) {
        if (arg >= n) printf_has_too_few_arguments();
        PrintClass c = cls[arg++];
        bool ok = (c == PrintClass::integer && ok_integer) || (c == PrintClass::unsigned_int && ok_unsigned) ||
                  (c == PrintClass::long_int && ok_long) || (c == PrintClass::real && ok_real) ||
                  (c == PrintClass::chars && ok_chars) || (c == PrintClass::pointer && ok_pointer);
        if (!ok) printf_argument_does_not_match_its_conversion();
    };
    for (std::size_t i = 0; i < len; ++i) {
        if (s[i] != '%') continue;
        if (++i >= len) printf_format_has_an_unknown_conversion();
        if (s[i] == '%') continue;
        while (i < len && (s[i] == '-' || s[i] == '0' || s[i] == '+' || s[i] == ' ')) ++i;
        if (i < len && s[i] == '*') {
            take(true, false, false, false, false, false);
            ++i;
        } else
            width_at(s, len, i, printf_width_or_precision_is_beyond_32767);
        if (i < len && s[i] == '.') {
            ++i;
            if (i < len && s[i] == '*') {
                take(true, false, false, false, false, false);
                ++i;
            } else
                width_at(s, len, i, printf_width_or_precision_is_beyond_32767);
        }
        bool l = i < len && s[i] == 'l';
        if (l) ++i;
        if (i >= len) printf_format_has_an_unknown_conversion();
        switch (s[i]) {
        case 'd':
            if (l)
                take(false, false, true, false, false, false);
            else
                take(true, false, false, false, false, false);
            break;
        case 'u':
            if (l) printf_format_has_an_unknown_conversion();
            take(false, true, false, false, true, true);
            break;
        case 'c':
            if (l) printf_format_has_an_unknown_conversion();
            take(true, false, false, false, false, false);
            break;
        case 's':
            if (l) printf_format_has_an_unknown_conversion();
            take(false, false, false, false, true, false);
            break;
        case 'f':
        case 'e':
            take(false, false, false, true, false, false);
            break;
        default:
            printf_format_has_an_unknown_conversion();
        }
    }
    if (arg != n) printf_has_too_many_arguments();
}

struct PrintArg {
    PrintClass cls;
    union {
        std::int32_t i;
        double d;
        struct {
            const void* p;
            std::size_t n;  // characters that may be read from p
        } ptr;
    };
};

// The characters that may be read from a char pointer: to the end of its heap
// block when it points into the heap, otherwise unbounded.
std::size_t extent_of(const void* p);

template <class T>
inline PrintArg print_arg(const T& x)
{
    constexpr PrintClass c = print_class<T>();
    PrintArg a{};
    a.cls = c;
    if constexpr (c == PrintClass::integer)
        a.i = Int(x).value();
    else if constexpr (c == PrintClass::unsigned_int)
        a.i = Unsigned(x).value();
    else if constexpr (c == PrintClass::long_int)
        a.i = Long(x).value();
    else if constexpr (c == PrintClass::real) {
        // Passed as a double: rounded to double, then used.
        a.d = store_double(Real(x).v);
        load(a.d);
    } else if constexpr (std::is_array_v<T>) {
        a.ptr.p = x;
        a.ptr.n = std::extent_v<T>;
    } else if constexpr (c == PrintClass::chars) {
        a.ptr.p = x;
        a.ptr.n = x ? extent_of(x) : 0;
    } else {
        a.ptr.p = x;
        a.ptr.n = 0;
    }
    return a;
}

// ------------------------------------------------------------ scan destinations

enum class ScanClass : std::uint8_t { none, integer, long_int, float_real, double_real, char_array, char_pointer };

template <class T>
consteval ScanClass scan_class()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Int*>)
        return ScanClass::integer;
    else if constexpr (std::is_same_v<U, Long*>)
        return ScanClass::long_int;
    else if constexpr (std::is_same_v<U, Float*>)
        return ScanClass::float_real;
    else if constexpr (std::is_same_v<U, Double*>)
        return ScanClass::double_real;
    else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_extent_t<U>, char>)
        return ScanClass::char_array;
    else if constexpr (std::is_same_v<U, char*>)
        return ScanClass::char_pointer;
    else
        return ScanClass::none;
}

consteval void check_scan(const char* s, std::size_t len, const ScanClass* cls, std::size_t n)
{
    std::size_t arg = 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (s[i] != '%') continue;
        if (++i >= len) scanf_format_has_an_unknown_conversion();
        if (s[i] == '%') continue;
        bool drop = s[i] == '*';
        if (drop) ++i;
        bool has_width = i < len && is_digit(s[i]);
        int width = width_at(s, len, i, scanf_width_is_beyond_32767);
        if (has_width && width == 0) scanf_format_has_an_unknown_conversion();
        bool l = i < len && s[i] == 'l';
        if (l) ++i;
        if (i >= len) scanf_format_has_an_unknown_conversion();
        char conv = s[i];
        if (conv == '[') {
            ++i;
            if (i < len && s[i] == '^') ++i;
            if (i < len && s[i] == ']') ++i;
            while (i < len && s[i] != ']') ++i;
            if (i >= len) scanf_format_has_an_unknown_conversion();
        }
        ScanClass want = ScanClass::none;
        switch (conv) {
        case 'd':
            want = l ? ScanClass::long_int : ScanClass::integer;
            break;
        case 'f':
        case 'e':
            want = l ? ScanClass::double_real : ScanClass::float_real;
            break;
        case 's':
        case '[':
        case 'c':
            if (l) scanf_format_has_an_unknown_conversion();
            want = ScanClass::char_array;
            break;
        default:
            scanf_format_has_an_unknown_conversion();
        }
        if (drop) continue;
        if (arg >= n) scanf_has_too_few_destinations();
        ScanClass c = cls[arg++];
        // A single character may go to a char pointer; strings need an array
        // so that they are never stored past its end.
        bool ok = c == want || (conv == 'c' && c == ScanClass::char_pointer && (!has_width || width == 1));
        if (!ok) scanf_destination_does_not_match_its_conversion();
    }
    if (arg != n) scanf_has_too_many_destinations();
}

struct ScanDest {
    ScanClass cls;
    void* p;
    std::size_t n;  // bytes that may be stored at p
};

template <class T>
inline ScanDest scan_dest(T&& x)
{
    using U = std::remove_cvref_t<T>;
    constexpr ScanClass c = scan_class<T>();
    if constexpr (c == ScanClass::char_array)
        return {c, x, std::extent_v<U>};
    else if constexpr (c == ScanClass::char_pointer)
        return {c, x, 1};
    else if constexpr (c == ScanClass::none)
        return {c, nullptr, 0};  // no destination: the format's check has refused it
    else
        return {c, x, sizeof(*x)};
}

}  // namespace detail

template <class... A>
struct PrintFormat {
    template <std::size_t N>
    consteval PrintFormat(const char (&s)[N]) : text(s), size(N - 1)
    {
        constexpr detail::PrintClass cls[] = {detail::print_class<A>()..., detail::PrintClass::none};
        detail::check_print(s, N - 1, cls, sizeof...(A));
    }
    const char* text;
    std::size_t size;
};

template <class... A>
struct ScanFormat {
    template <std::size_t N>
    consteval ScanFormat(const char (&s)[N]) : text(s), size(N - 1)
    {
        constexpr detail::ScanClass cls[] = {detail::scan_class<A>()..., detail::ScanClass::none};
        detail::check_scan(s, N - 1, cls, sizeof...(A));
    }
    const char* text;
    std::size_t size;
};

namespace detail {
Int vprint(FILE* fp, const char* format, std::size_t size, const PrintArg* args, std::size_t n);
Int vscan(FILE* fp, const char* format, std::size_t size, const ScanDest* dests, std::size_t n);
}  // namespace detail

template <class... A>
inline Int fprintf(FILE* fp, PrintFormat<std::type_identity_t<A>...> format, const A&... args)
{
    const detail::PrintArg erased[] = {detail::print_arg(args)..., detail::PrintArg{}};
    return detail::vprint(fp, format.text, format.size, erased, sizeof...(A));
}

template <class... A>
inline Int fscanf(FILE* fp, ScanFormat<std::type_identity_t<A>...> format, A&&... dests)
{
    const detail::ScanDest erased[] = {detail::scan_dest(static_cast<A&&>(dests))..., detail::ScanDest{}};
    return detail::vscan(fp, format.text, format.size, erased, sizeof...(A));
}

}  // namespace c16
