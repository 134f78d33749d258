/*
 * Ends the program on a run-time error: calls terminal_restore, writes the text for the kind to
 * standard error unbuffered, then leaves through _exit with status 3, so no atexit handlers or
 * destructors run.
 */
#include "c16/fault.hpp"

#include <cstring>
#include <unistd.h>

#include "terminal.hpp"

namespace c16 {

namespace {

void write_error(const char* s)
{
    std::size_t n = std::strlen(s);
    // A write may take only part of the text; the next round sends the rest, and an error ends the
    // loop.
    while (n) {
        ssize_t w = ::write(2, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace

void fault(Fault kind)
{
    detail::terminal_restore();
    switch (kind) {
    case Fault::domain:
        write_error("Floating point error: Domain.\r\nAbnormal program termination\r\n");
        break;
    case Fault::denormal:
        write_error("Floating point error: Denormal.\r\nAbnormal program termination\r\n");
        break;
    case Fault::divide_by_zero:
        write_error("Floating point error: Divide by 0.\r\nAbnormal program termination\r\n");
        break;
    case Fault::overflow:
        write_error("Floating point error: Overflow.\r\nAbnormal program termination\r\n");
        break;
    case Fault::divide_error:
        write_error("Divide error\r\n");
        break;
    }
    ::_exit(3);
}

}  // namespace c16
