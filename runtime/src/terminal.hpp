// The keyboard at a terminal: the terminal's two states (the user's, and the
// program's while it runs), the line editor that standard input reads
// through, and the signals, each of which puts the user's state back first.
#pragma once

#include <cstddef>

namespace c16::detail {

// Start-up. When standard input is a terminal the program takes it for the
// run (a run in the background stops first, until it is continued in the
// foreground): keys come in raw and unechoed, Ctrl-C stays a signal, Ctrl-Z
// and Ctrl-\ are ordinary characters. From the first time the program wants
// its own state on a terminal, every signal that ends the run, stops it or
// continues it passes through here.
void terminal_start();
// Puts the user's terminal settings back. Safe in a signal handler.
void terminal_restore();

// True when standard input reads its lines through read_line.
bool keyboard_reads_lines();
// Standard input's device read at a terminal: one line, edited and echoed as
// the keys are taken, then delivered with CR LF (a line longer than n comes
// in parts). 0 when the data end: Ctrl-D at the start of a line, or the
// terminal gone.
std::size_t read_line(unsigned char* to, std::size_t n);
// Notes what a console stream wrote to fd, so that the echo knows its column.
void console_wrote(int fd, const unsigned char* p, std::size_t n);

}  // namespace c16::detail
