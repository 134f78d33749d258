// Streams: the console and files, all of them text streams.
//
// A newline is written as CR LF; on reading every CR is dropped and a byte 26
// (Ctrl-Z) ends the data: on the console for the rest of the run, on a file
// until the next seek. Positions are byte offsets in the file, so a line end
// takes two. Five streams are always open and 15 more can be.
#pragma once

#include <cstddef>

#include "c16/format.hpp"
#include "c16/number.hpp"

#ifndef EOF
#define EOF (-1)
#endif

// The rest of a word, read and dropped. %s stores at most what fits its array
// and leaves the rest of a longer word in the input; this suppressed scanset,
// written right after it ("%s" C16_REST_OF_WORD), takes that rest up to the
// white space that ends the word, the same white space %s stops at.
#define C16_REST_OF_WORD "%*[^ \t\n\v\f\r]"

namespace c16 {

extern FILE* const stdin;
extern FILE* const stdout;
extern FILE* const stderr;

// Modes "r", "w", "a", with an optional '+'. A name is used as given; when no
// file has exactly that name, a single file in the same folder whose name
// differs only in case is taken instead.
FILE* fopen(const char* name, const char* mode);
// Opens a file the program cannot do without: when it cannot be opened, one
// line naming it goes to standard error ("Cannot open file NAME.") and the
// run ends with status 1.
FILE* fopen_or_exit(const char* name, const char* mode);
Int fclose(FILE* fp);
// Origin 0 is the start, 1 the current position, 2 the end. A seek before the
// start fails and returns -1; one beyond the end succeeds. A stream over a
// device that cannot seek (the console, a pipe, a FIFO, a terminal opened by
// name) is read and written in order: fseek on it fails and ftell gives -1.
Int fseek(FILE* fp, Long offset, Int origin);
Long ftell(FILE* fp);
Int feof(FILE* fp);

// A byte 0 to 255, or EOF once the data have ended.
Int getc(FILE* fp);
// The byte written; EOF, with the stream's error flag set, on a stream not
// opened for writing (putw and fprintf likewise fail with EOF).
Int putc(Int c, FILE* fp);
Int getchar();
Int putchar(Int c);

// A word is an Int as two bytes, the low byte first, through the text stream.
// getw gives EOF, and sets the end-of-file flag, when the data end before
// either byte.
Int getw(FILE* fp);
Int putw(Int w, FILE* fp);

template <class... A>
inline Int printf(PrintFormat<std::type_identity_t<A>...> format, const A&... args)
{
    const detail::PrintArg erased[] = {detail::print_arg(args)..., detail::PrintArg{}};
    return detail::vprint(stdout, format.text, format.size, erased, sizeof...(A));
}

template <class... A>
inline Int scanf(ScanFormat<std::type_identity_t<A>...> format, A&&... dests)
{
    const detail::ScanDest erased[] = {detail::scan_dest(static_cast<A&&>(dests))..., detail::ScanDest{}};
    return detail::vscan(stdin, format.text, format.size, erased, sizeof...(A));
}

}  // namespace c16
