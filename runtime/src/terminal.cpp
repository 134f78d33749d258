// The console's terminal and the one-key read.
#include "terminal.hpp"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "c16/conio.hpp"
#include "c16/stdio.hpp"

namespace c16 {

namespace detail {

namespace {

// The settings each terminal had when the program first changed it.
struct Saved {
    int fd = -1;
    bool valid = false;
    termios settings{};
};
Saved input_terminal;  // standard input, when it is a terminal
Saved key_terminal;    // the controlling terminal, opened for getch

void save(Saved& s, int fd)
{
    if (s.valid) return;
    if (::tcgetattr(fd, &s.settings) != 0) return;
    s.fd = fd;
    s.valid = true;
}

void put_back(const Saved& s)
{
    if (s.valid) ::tcsetattr(s.fd, TCSANOW, &s.settings);
}

int key_fd = -2;  // -2: not opened yet; -1: there is no terminal

// The controlling terminal, or -1.
int keyboard()
{
    if (key_fd == -2) {
        key_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (key_fd >= 0 && !::isatty(key_fd)) {
            ::close(key_fd);
            key_fd = -1;
        }
    }
    return key_fd;
}

// A byte that follows within `ms` milliseconds, or -1.
int byte_within(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return -1;
    unsigned char b;
    return ::read(fd, &b, 1) == 1 ? b : -1;
}

// The key code of the PC keyboard for an escape sequence, or 0 if unknown.
int key_code(const unsigned char* seq, int n)
{
    if (n >= 2 && seq[0] == 'O') {
        switch (seq[1]) {
        case 'P': return 59;  // F1 to F4
        case 'Q': return 60;
        case 'R': return 61;
        case 'S': return 62;
        case 'H': return 71;
        case 'F': return 79;
        case 'A': return 72;
        case 'B': return 80;
        case 'C': return 77;
        case 'D': return 75;
        }
        return 0;
    }
    if (n < 2 || seq[0] != '[') return 0;
    unsigned char final = seq[n - 1];
    switch (final) {
    case 'A': return 72;  // up
    case 'B': return 80;  // down
    case 'C': return 77;  // right
    case 'D': return 75;  // left
    case 'H': return 71;  // home
    case 'F': return 79;  // end
    case 'P': return 59;
    case 'Q': return 60;
    case 'R': return 61;
    case 'S': return 62;
    case '~': {
        int v = 0;
        for (int i = 1; i < n - 1 && seq[i] >= '0' && seq[i] <= '9'; ++i) v = v * 10 + (seq[i] - '0');
        switch (v) {
        case 1: case 7: return 71;
        case 2: return 82;  // insert
        case 3: return 83;  // delete
        case 4: case 8: return 79;
        case 5: return 73;  // page up
        case 6: return 81;  // page down
        case 11: return 59;
        case 12: return 60;
        case 13: return 61;
        case 14: return 62;
        case 15: return 63;
        case 17: return 64;
        case 18: return 65;
        case 19: return 66;
        case 20: return 67;
        case 21: return 68;
        case 23: return 133;
        case 24: return 134;
        }
        return 0;
    }
    }
    return 0;
}

int pending_code = -1;  // the second half of an extended key

}  // namespace

void terminal_start()
{
    if (!::isatty(0)) return;
    save(input_terminal, 0);
    if (!input_terminal.valid) return;
    termios t = input_terminal.settings;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    ::tcsetattr(0, TCSANOW, &t);
}

void terminal_restore()
{
    put_back(key_terminal);
    put_back(input_terminal);
}

}  // namespace detail

Int getch()
{
    using namespace detail;
    if (pending_code >= 0) {
        int c = pending_code;
        pending_code = -1;
        return c;
    }
    int fd = keyboard();
    if (fd < 0) return EOF;
    termios before;
    if (::tcgetattr(fd, &before) != 0) return EOF;
    save(key_terminal, fd);
    termios raw = before;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &raw);
    unsigned char b = 0;
    ssize_t r;
    do
        r = ::read(fd, &b, 1);
    while (r < 0 && errno == EINTR);
    int result = r == 1 ? b : EOF;
    if (result == 27) {
        // An escape sequence arrives at once; a lone Escape key does not.
        unsigned char seq[16];
        int n = 0;
        int c = byte_within(fd, 30);
        if (c == '[' || c == 'O') {
            seq[n++] = static_cast<unsigned char>(c);
            if (c == 'O') {
                int d = byte_within(fd, 30);
                if (d >= 0) seq[n++] = static_cast<unsigned char>(d);
            } else {
                // Parameters, then one final byte from '@' to '~'.
                while (n < static_cast<int>(sizeof seq)) {
                    int d = byte_within(fd, 30);
                    if (d < 0) break;
                    seq[n++] = static_cast<unsigned char>(d);
                    if (d >= 0x40 && d <= 0x7E) break;
                }
            }
            result = 0;
            pending_code = key_code(seq, n);
        } else if (c >= 0) {
            // Alt with a key: the key follows the escape.
            result = 0;
            pending_code = c;
        }
    } else if (result >= 0xC0) {
        // The rest of a UTF-8 character belongs to the same key.
        int more = result >= 0xF0 ? 3 : result >= 0xE0 ? 2 : 1;
        while (more-- > 0 && byte_within(fd, 30) >= 0) {
        }
    }
    ::tcsetattr(fd, TCSANOW, &before);
    return result;
}

}  // namespace c16
