// The console's terminal: its settings while a program runs, and the key read.
#pragma once

namespace c16::detail {

// While a program runs on a terminal, Ctrl-Z reaches it as the byte 26: the
// terminal's suspend character is switched off.
void terminal_start();
// Puts every terminal setting back as it was before the program started.
// Safe in a signal handler.
void terminal_restore();

}  // namespace c16::detail
