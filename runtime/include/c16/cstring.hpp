// String routines. Given a char array, none of them reads or writes past its
// end: a copy or a join that would not fit is cut to fit, and an array with no
// NUL ends where the array ends. A pointer into the heap is bounded by its
// block.
#pragma once

#include <cstddef>
#include <type_traits>

#include "c16/format.hpp"
#include "c16/number.hpp"

namespace c16 {

namespace detail {

struct CharSpan {
    char* p;
    std::size_t n;
};
struct ConstCharSpan {
    const char* p;
    std::size_t n;
};

// A char array is bounded by its size, a char pointer by its heap block.
template <class T>
inline CharSpan span_of(T&& x)
{
    using U = std::remove_reference_t<T>;
    if constexpr (std::is_array_v<U>)
        return {x, std::extent_v<U>};
    else
        return {x, extent_of(x)};
}
template <class T>
inline ConstCharSpan const_span_of(T&& x)
{
    using U = std::remove_reference_t<T>;
    if constexpr (std::is_array_v<U>)
        return {x, std::extent_v<U>};
    else
        return {x, extent_of(x)};
}

Unsigned string_length(ConstCharSpan s);
Int string_compare(ConstCharSpan a, ConstCharSpan b);
char* string_copy(CharSpan d, ConstCharSpan s);
char* string_append(CharSpan d, ConstCharSpan s);

}  // namespace detail

template <class S>
inline Unsigned strlen(S&& s)
{
    return detail::string_length(detail::const_span_of(s));
}
template <class A, class B>
inline Int strcmp(A&& a, B&& b)
{
    return detail::string_compare(detail::const_span_of(a), detail::const_span_of(b));
}
template <class D, class S>
inline char* strcpy(D&& d, S&& s)
{
    return detail::string_copy(detail::span_of(d), detail::const_span_of(s));
}
template <class D, class S>
inline char* strcat(D&& d, S&& s)
{
    return detail::string_append(detail::span_of(d), detail::const_span_of(s));
}

}  // namespace c16
