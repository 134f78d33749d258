// The output engine writing into memory, for the tests.
#pragma once

#include <string>

#include "c16/c16.hpp"
#include "stream.hpp"

template <class... A>
std::string print(c16::PrintFormat<std::type_identity_t<A>...> format, const A&... args)
{
    std::string out;
    c16::FILE* f = c16::detail::open_memory(nullptr, 0, &out);
    c16::fprintf(f, format, args...);
    c16::detail::close_memory(f);
    return out;
}
