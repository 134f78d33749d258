// The keyboard at a terminal.
//
// One place owns the terminal's states: the user's (as the shell hands the
// terminal over to the run in the foreground) and the program's, which is
// either the line state (keys raw and unechoed, Ctrl-C a signal) or the key
// state of the one-key read (Ctrl-C a key too).
// The keys not yet taken wait in the terminal's own input queue, so the line
// editor and getch take from one place, a byte at a time, and nothing typed
// ahead is lost or taken twice; whatever no read took is left to the shell.
//
// Every signal passes through here: one that ends the run puts the user's
// state back and ends it as that signal; a stop puts it back before stopping;
// a continue in the foreground reads the user's state afresh (it may have
// changed while the run was stopped) and puts the program's state back. A run
// in the background takes nothing: the first time it takes the terminal it
// stops until it is continued in the foreground.
#include "terminal.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "c16/conio.hpp"
#include "c16/stdio.hpp"
#include "char_width.hpp"
#include "stream.hpp"

namespace c16 {

namespace detail {

namespace {

enum Mode : int { user_mode, line_mode, key_mode };

constexpr int no_byte = -1;

// A typed line holds at most this many bytes before its CR LF; further keys
// are refused with a bell until the line is ended.
constexpr std::size_t line_room = 4094;

struct Keyboard {
    int fd = -1;          // the terminal the keys come from; -1: none
    int echo_fd = -1;     // where a line read echoes (the same terminal)
    bool lines = false;   // standard input is this terminal
    bool looked = false;  // the controlling terminal was looked for
    bool echo = true;     // the user's settings echo
    termios user_state{};  // the settings as the shell handed them over
    termios line_state{};  // while the program runs
    termios key_state{};   // during the key wait
    termios held{};        // the program's state as the terminal reported it once set
    volatile sig_atomic_t mode = user_mode;  // the state the program wants
    volatile sig_atomic_t applied = 0;       // the program's state was set and not put back
    int pushed = no_byte;                    // a byte read ahead and given back
    bool pushed_shown = false;
    int shown_ahead = 0;    // keys typed before the program took the terminal, which echoed them
    bool shown = false;     // the key taken last is on the screen already
    int pending_code = -1;  // the second half of an extended key
    int column = 0;         // the cursor's column
    char32_t code = 0;      // a UTF-8 character shown in part: its bits so far
    int code_more = 0;      // and the bytes it still needs
};

Keyboard kb;

// The program's settings, from the user's: no line discipline and no echo,
// the keyboard's control keys ordinary bytes (Ctrl-C stays a signal in the
// line state; in the key state it is a key too).
termios program_settings(const termios& user, bool key)
{
    termios t = user;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    if (key)
        t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    else
        t.c_lflag |= ISIG;
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    if (key) t.c_iflag &= ~static_cast<tcflag_t>(IXON);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VINTR] = 3;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    return t;
}

// False only while another process group has the foreground of the
// terminal, which is this run's controlling terminal (on any other, no job
// control stands between the run and the keys).
bool in_foreground()
{
    pid_t foreground = ::tcgetpgrp(kb.fd);
    return foreground < 0 || foreground == ::getpgrp();
}

bool same_settings(const termios& a, const termios& b)
{
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag || a.c_lflag != b.c_lflag)
        return false;
    for (std::size_t i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

// Every signal held off for the life of the object, so that the states and
// the terminal change together.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

// The user's state is what the terminal holds now; the program's states
// follow from it.
bool read_user_state()
{
    termios t;
    if (::tcgetattr(kb.fd, &t) != 0) return false;
    kb.user_state = t;
    kb.line_state = program_settings(t, false);
    kb.key_state = program_settings(t, true);
    kb.echo = (t.c_lflag & ECHO) != 0;
    return true;
}

// True while the terminal holds the program's state as it was set last.
bool holds_program_state()
{
    termios now;
    return kb.applied && ::tcgetattr(kb.fd, &now) == 0 && same_settings(now, kb.held);
}

// Sets the program's state, when it wants one and the run is in the
// foreground. Unless the terminal holds the program's state still (a continue
// with no stop before it), the user's state is read first, as the terminal
// was handed over. Safe in a signal handler.
void set_program_state()
{
    SignalsHeld quiet;
    if (kb.fd < 0 || kb.mode == user_mode || !in_foreground()) return;
    if (!holds_program_state() && !read_user_state()) return;
    const termios& t = kb.mode == key_mode ? kb.key_state : kb.line_state;
    if (::tcsetattr(kb.fd, TCSANOW, &t) != 0) return;
    if (::tcgetattr(kb.fd, &kb.held) != 0) kb.held = t;
    kb.applied = 1;
}

// Puts the user's state back if the program's was set (in a signal handler
// too). In the background only a terminal that holds the program's state
// still is touched: any other state there is the shell's.
void put_back_user()
{
    SignalsHeld quiet;  // SIGTTOU among them: a run in the background is not stopped by this
    if (kb.fd < 0 || !kb.applied) return;
    if (in_foreground() || holds_program_state()) ::tcsetattr(kb.fd, TCSANOW, &kb.user_state);
    kb.applied = 0;
}

// Waits, stopped, while the run is in the background: draining the output is
// a use of the terminal that changes nothing, and from the background it
// stops the run until it is continued. True once the run is in the
// foreground; false when it never can be (its process group is orphaned, or
// that stop is ignored).
bool reach_foreground()
{
    while (!in_foreground()) {
        if (::tcdrain(kb.fd) == 0) return in_foreground();
        if (errno != EINTR) return false;
    }
    return true;
}

void take_signals();

// Sets the terminal to the state the program wants. The signals pass
// through here from the first time the program wants its own.
void apply(int mode)
{
    kb.mode = mode;
    if (kb.fd < 0) return;
    if (mode == user_mode) {
        put_back_user();
        return;
    }
    take_signals();
    if (reach_foreground()) set_program_state();
}

// ---------------------------------------------------------------- signals

// Takes the signal's default action now, from inside its handler.
void act_as_default(int sig)
{
    ::signal(sig, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    ::sigprocmask(SIG_UNBLOCK, &s, nullptr);
    ::raise(sig);
}

void on_ending(int sig)
{
    put_back_user();
    act_as_default(sig);
}

void on_stop(int)
{
    int saved_errno = errno;
    put_back_user();
    act_as_default(SIGTSTP);  // stops here until continued
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTSTP, &sa, nullptr);
    set_program_state();
    errno = saved_errno;
}

void on_continue(int)
{
    int saved_errno = errno;
    set_program_state();
    errno = saved_errno;
}

// Every signal whose default action ends the process.
constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGIO, SIGSYS,
#ifdef SIGSTKFLT
                                  SIGSTKFLT,
#endif
#ifdef SIGPWR
                                  SIGPWR,
#endif
};

// Installs `handler` for sig unless something else already handles or
// ignores it (a sanitizer's handler, or a signal the parent ignored).
void take_signal(int sig, void (*handler)(int), int flags)
{
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
}

void take_signals()
{
    static bool taken = false;
    if (taken) return;
    taken = true;
    for (int sig : ending_signals) take_signal(sig, on_ending, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take_signal(sig, on_ending, 0);
    take_signal(SIGTSTP, on_stop, SA_RESTART);
    take_signal(SIGCONT, on_continue, SA_RESTART);
}

// ---------------------------------------------------------------- keys

// Takes fd as the keyboard's terminal; false when fd is no terminal. Its
// settings are read once the run takes it in the foreground.
bool take_keyboard(int fd)
{
    if (!::isatty(fd)) return false;
    kb.fd = kb.echo_fd = fd;
    kb.looked = true;
    return true;
}

// The controlling terminal, opened for the key read when standard input is
// not a terminal; false when there is none.
bool keyboard_open()
{
    if (kb.fd >= 0) return true;
    if (kb.looked) return false;
    kb.looked = true;
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (take_keyboard(fd)) return true;
    ::close(fd);
    return false;
}

// The next key byte: one given back, or one from the terminal, waiting at
// most ms milliseconds (-1: as long as it takes). no_byte when none came, or
// the terminal is gone.
int key_byte(int ms)
{
    if (kb.pushed != no_byte) {
        int b = kb.pushed;
        kb.pushed = no_byte;
        kb.shown = kb.pushed_shown;
        return b;
    }
    if (ms >= 0) {
        pollfd p{kb.fd, POLLIN, 0};
        int r;
        do
            r = ::poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        if (r <= 0) return no_byte;
    }
    unsigned char b;
    ssize_t r;
    do
        r = ::read(kb.fd, &b, 1);
    while (r < 0 && errno == EINTR);
    if (r != 1) return no_byte;
    kb.shown = kb.shown_ahead > 0;
    if (kb.shown) --kb.shown_ahead;
    return b;
}

// Gives the byte taken last back, to be taken again.
void give_back(int b)
{
    kb.pushed = b;
    kb.pushed_shown = kb.shown;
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

constexpr int delete_key = 83;

// After an Escape: the key code of the sequence that follows it at once (0
// for one not known), or -1 when none does: a lone Escape. A byte that
// follows but starts no sequence is given back.
int escape_sequence()
{
    int c = key_byte(30);
    if (c != '[' && c != 'O') {
        if (c != no_byte) give_back(c);
        return -1;
    }
    unsigned char seq[16];
    int n = 0;
    seq[n++] = static_cast<unsigned char>(c);
    if (c == 'O') {
        int d = key_byte(30);
        if (d != no_byte) seq[n++] = static_cast<unsigned char>(d);
    } else {
        // Parameters, then one final byte from '@' to '~'.
        while (n < static_cast<int>(sizeof seq)) {
            int d = key_byte(30);
            if (d == no_byte) break;
            seq[n++] = static_cast<unsigned char>(d);
            if (d >= 0x40 && d <= 0x7E) break;
        }
    }
    return key_code(seq, n);
}

// How many bytes follow `lead` in its UTF-8 character.
int continuations(int lead) { return lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0; }

bool is_continuation(int c) { return (c & 0xC0) == 0x80; }

// The bits of its character that a UTF-8 lead byte holds.
char32_t lead_bits(int lead) { return static_cast<char32_t>(lead & (0x3F >> continuations(lead))); }

// The rest of a UTF-8 character whose first byte is `lead`, taken.
void skip_continuation(int lead)
{
    int more = continuations(lead);
    while (more-- > 0) {
        int c = key_byte(30);
        if (c == no_byte) return;
        if (!is_continuation(c)) {
            give_back(c);
            return;
        }
    }
}

// ---------------------------------------------------------------- the line editor

struct Line {
    unsigned char text[line_room + 2];
    signed char columns[line_room];  // how far each byte's echo moved the cursor
    std::size_t size = 0;
    std::size_t sent = 0;  // bytes of a finished line already delivered
    std::size_t end = 0;   // a finished line's size; 0: none waiting
};

Line line;

// Advances the column over bytes shown on the terminal. A UTF-8 character
// takes its columns once its last byte is shown: first one, as any
// character, then the rest of its width (a combining mark moves back that one).
void track(const unsigned char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = p[i];
        if (is_continuation(c)) {
            if (kb.code_more > 0) {
                kb.code = kb.code << 6 | (c & 0x3F);
                if (--kb.code_more == 0) kb.column += columns(kb.code) - 1;
            }
            continue;
        }
        kb.code_more = 0;
        if (c == '\r' || c == '\n') {
            kb.column = 0;
        } else if (c == '\b') {
            kb.column = kb.column > 0 ? kb.column - 1 : 0;
        } else if (c == '\t') {
            kb.column = (kb.column / 8 + 1) * 8;
        } else if (c >= 32 && c != 127) {
            ++kb.column;
            kb.code_more = continuations(c);
            kb.code = lead_bits(c);
        }
    }
}

// Echoes the key taken last (unless the terminal echoed it already); the
// columns it moved the cursor.
int echo(const char* s, std::size_t n)
{
    if (!kb.echo) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    int from = kb.column;
    track(p, n);
    if (!kb.shown) write_all(kb.echo_fd, p, n);
    return kb.column - from;
}

// True when the character at the line's end, from `at`, takes no columns of
// its own (a combining mark): it goes with the character before it.
bool takes_no_column(std::size_t at)
{
    int lead = line.text[at];
    std::size_t size = line.size - at;
    if (lead < 0xC0 || static_cast<std::size_t>(continuations(lead)) + 1 != size) return false;
    char32_t code = lead_bits(lead);
    for (std::size_t i = at + 1; i < line.size; ++i) code = code << 6 | (line.text[i] & 0x3F);
    return columns(code) == 0;
}

// Takes the last character of the line off, and off the screen, with any
// combining marks after it.
void erase_last()
{
    int cols = 0;
    while (line.size > 0) {
        std::size_t at = line.size - 1;
        while (at > 0 && is_continuation(line.text[at])) --at;
        bool mark = takes_no_column(at);
        for (; line.size > at; --line.size) cols += line.columns[line.size - 1];
        if (!mark) break;
    }
    for (; cols > 0; --cols) echo("\b \b", 3);
}

bool is_erase(int c)
{
    cc_t erase = kb.user_state.c_cc[VERASE];
    return c == 127 || c == '\b' || (erase != _POSIX_VDISABLE && c == erase);
}

bool is_kill(int c)
{
    cc_t kill = kb.user_state.c_cc[VKILL];
    return c == 21 || (kill != _POSIX_VDISABLE && c == kill);
}

bool is_end_of_data(int c)
{
    cc_t eof = kb.user_state.c_cc[VEOF];
    return c == 4 || (eof != _POSIX_VDISABLE && c == eof);
}

// Adds a byte to the line with its echo: a control character as ^ and a
// letter, a tab as blanks to the next tab stop, anything else as it is.
void add(int c)
{
    char shown[8];
    std::size_t n = 0;
    if (c == '\t') {
        n = static_cast<std::size_t>(8 - kb.column % 8);
        for (std::size_t i = 0; i < n; ++i) shown[i] = ' ';
    } else if (c < 32 || c == 127) {
        shown[0] = '^';
        shown[1] = static_cast<char>(c ^ 64);
        n = 2;
    } else {
        shown[0] = static_cast<char>(c);
        n = 1;
    }
    line.text[line.size] = static_cast<unsigned char>(c);
    line.columns[line.size] = static_cast<signed char>(echo(shown, n));
    ++line.size;
}

// Edits one line as the keys come. False when the data end before any
// character (Ctrl-D at the start of the line, or the terminal gone).
bool edit_line()
{
    line.size = line.sent = line.end = 0;
    bool refusing = false;  // the rest of a character refused for want of room
    for (;;) {
        int c = key_byte(-1);
        if (c == no_byte || is_end_of_data(c)) {
            // Ctrl-D in the middle of a line delivers what is typed so far.
            if (line.size == 0) return false;
            line.end = line.size;
            return true;
        }
        if (c == '\r' || c == '\n') {
            echo("\r\n", 2);
            line.text[line.size] = '\r';
            line.text[line.size + 1] = '\n';
            line.end = line.size + 2;
            return true;
        }
        if (is_erase(c)) {
            erase_last();
            continue;
        }
        if (is_kill(c)) {
            while (line.size > 0) erase_last();
            continue;
        }
        if (c == 27) {
            // An extended key is not part of a line; the Delete key erases.
            int code = escape_sequence();
            if (code == delete_key) erase_last();
            if (code >= 0) continue;
        }
        // A character is taken whole or refused whole.
        bool continuation = is_continuation(c);
        if (refusing && continuation) continue;
        std::size_t need = continuation ? 1 : 1 + static_cast<std::size_t>(continuations(c));
        refusing = line.size + need > line_room;
        if (refusing) {
            echo("\a", 1);
            continue;
        }
        add(c);
    }
}

}  // namespace

void terminal_start()
{
    if (!take_keyboard(0)) return;
    kb.lines = true;
    // The echo goes to the same terminal, also when standard output does not.
    if ((::fcntl(0, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        char name[256];
        int fd = ::ttyname_r(0, name, sizeof name) == 0 ? ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
        if (fd >= 0) kb.echo_fd = fd;
    }
    apply(line_mode);
    // What was typed before this moment the terminal has echoed already.
    int ahead = 0;
    if (kb.applied && kb.echo && ::ioctl(0, FIONREAD, &ahead) == 0) kb.shown_ahead = ahead;
}

void terminal_restore() { put_back_user(); }

bool keyboard_reads_lines() { return kb.lines; }

std::size_t read_line(unsigned char* to, std::size_t n)
{
    if (line.sent == line.end && !edit_line()) return 0;
    std::size_t k = line.end - line.sent;
    if (k > n) k = n;
    for (std::size_t i = 0; i < k; ++i) to[i] = line.text[line.sent + i];
    line.sent += k;
    return k;
}

void console_wrote(int fd, const unsigned char* p, std::size_t n)
{
    static signed char is_terminal[3] = {-1, -1, -1};
    if (!kb.lines || fd < 1 || fd > 2) return;
    if (is_terminal[fd] < 0) is_terminal[fd] = ::isatty(fd) ? 1 : 0;
    if (is_terminal[fd]) track(p, n);
}

}  // namespace detail

Int getch()
{
    using namespace detail;
    if (kb.pending_code >= 0) {
        int c = kb.pending_code;
        kb.pending_code = -1;
        return c;
    }
    if (!keyboard_open()) return EOF;
    int back = kb.mode;
    apply(key_mode);
    int result = key_byte(-1);
    if (result == 27) {
        int code = escape_sequence();
        if (code >= 0) {
            result = 0;
            kb.pending_code = code;
        } else if (kb.pushed != no_byte) {
            // Alt with a key: the key follows the escape.
            result = 0;
            kb.pending_code = kb.pushed;
            kb.pushed = no_byte;
        }
    } else if (result >= 0xC0) {
        skip_continuation(result);  // the rest of a UTF-8 character belongs to the same key
    }
    apply(back);
    return result == no_byte ? EOF : result;
}

}  // namespace c16
