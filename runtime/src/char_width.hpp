// The columns a character takes on a terminal.
#pragma once

namespace c16::detail {

// 2 for a wide character (CJK ideographs, Hangul syllables, fullwidth forms,
// most emoji), 0 for one that takes no column of its own (a combining mark, a
// zero-width character, a C1 control), 1 for any other: the widths a UTF-8
// terminal gives them.
int columns(char32_t c);

}  // namespace c16::detail
