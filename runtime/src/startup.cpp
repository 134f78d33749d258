// Start-up and the end of a run.
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "c16/stdio.hpp"
#include "c16/stdlib.hpp"
#include "data_space.hpp"
#include "stream.hpp"
#include "terminal.hpp"

namespace c16 {

// Constant-initialised, so that they name their streams before any
// constructor runs.
constinit FILE* const stdin = &detail::slots[0];
constinit FILE* const stdout = &detail::slots[1];
constinit FILE* const stderr = &detail::slots[2];

namespace {

void open_console(FILE& f, int fd, bool input)
{
    f.reset();
    f.in_use = true;
    f.device = input ? FILE::Device::console_in : FILE::Device::console_out;
    f.fd = fd;
    f.can_read = input;
    f.can_write = !input;
    f.buf = f.own;
}

void at_end()
{
    detail::close_all();
    detail::terminal_restore();
}

char program_path[4096];

// The standard streams, the terminal and the data space, before main. argv[0]
// becomes the program's full path.
[[gnu::constructor(101)]] void start(int argc, char** argv, char**)
{
    open_console(detail::slot(0), 0, true);
    open_console(detail::slot(1), 1, false);
    open_console(detail::slot(2), 2, false);
    // Standard output is unbuffered on the console and fully buffered when
    // redirected; standard error is unbuffered.
    detail::slot(1).unbuffered = ::isatty(1);
    detail::slot(2).unbuffered = true;
    detail::data_space_start();
    detail::terminal_start();
    std::atexit(at_end);
    if (argc > 0 && argv) {
        ssize_t n = ::readlink("/proc/self/exe", program_path, sizeof program_path - 1);
        if (n > 0) {
            program_path[n] = 0;
            argv[0] = program_path;
        }
    }
}

}  // namespace

void exit(Int status)
{
    at_end();
    ::_exit(status.value() & 0xFF);
}

}  // namespace c16
