// The one-key read of the keyboard.
#pragma once

#include "c16/number.hpp"

namespace c16 {

// Takes one key from the keyboard (the controlling terminal) without echo and
// without using anything buffered in standard input: a key typed ahead, or
// the next one pressed. Ctrl-C gives 3. An extended key (arrows, function
// keys) gives 0, and its key code on the next call. With no terminal at all it
// returns EOF at once.
Int getch();

}  // namespace c16
