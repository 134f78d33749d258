// What a program's translation unit sees: the run time's names and no host C
// library name. Each variable below is declared at global scope under the
// name of a host function, type or object; it compiles only while no host
// header that declares that name reaches a program, so that no call can
// silently go to the host's printf, getchar, exit or strlen. This file
// includes nothing but the run time, as a program does.
#include "c16/c16.hpp"

#if defined(_STDIO_H) || defined(BUFSIZ) || defined(_IOFBF)
#error "a host <stdio.h> reaches programs"
#endif
#if defined(_STDLIB_H) || defined(RAND_MAX) || defined(EXIT_FAILURE)
#error "a host <stdlib.h> reaches programs"
#endif
#if defined(_STRING_H) || defined(_CTYPE_H) || defined(_MATH_H) || defined(HUGE_VAL) || defined(_UNISTD_H)
#error "a host <string.h>, <ctype.h>, <math.h> or <unistd.h> reaches programs"
#endif
#if defined(assert) || defined(errno) || defined(getc) || defined(putc) || defined(toupper) || defined(isalpha)
#error "a host macro reaches programs"
#endif

#define C16_HOST_NAMES(X)                                                                     \
    /* stdio */                                                                               \
    X(printf) X(fprintf) X(sprintf) X(snprintf) X(vprintf) X(scanf) X(fscanf) X(sscanf)       \
    X(puts) X(gets) X(fgets) X(fputs) X(getchar) X(putchar) X(getc) X(putc) X(fgetc)          \
    X(fputc) X(ungetc) X(getw) X(putw) X(fopen) X(fclose) X(fseek) X(ftell) X(feof)           \
    X(fflush) X(fread) X(fwrite) X(rewind) X(remove) X(rename) X(perror) X(FILE) X(fpos_t)    \
    X(stdin) X(stdout) X(stderr)                                                              \
    /* stdlib */                                                                              \
    X(exit) X(abort) X(atexit) X(malloc) X(calloc) X(realloc) X(free) X(atoi) X(atol)         \
    X(atof) X(strtol) X(strtod) X(abs) X(labs) X(rand) X(srand) X(system) X(getenv) X(qsort)  \
    X(div) X(div_t)                                                                           \
    /* string */                                                                              \
    X(strlen) X(strcpy) X(strncpy) X(strcat) X(strncat) X(strcmp) X(strncmp) X(strchr)        \
    X(strrchr) X(strstr) X(memcpy) X(memmove) X(memset) X(memcmp) X(memchr)                   \
    /* math */                                                                                \
    X(sqrt) X(cos) X(sin) X(tan) X(atan) X(pow) X(exp) X(log) X(log10) X(fabs) X(floor)       \
    X(ceil) X(fmod)                                                                           \
    /* ctype */                                                                               \
    X(isalpha) X(isdigit) X(isalnum) X(islower) X(isupper) X(isspace) X(ispunct) X(toupper)   \
    X(tolower)                                                                                \
    /* the console and the system */                                                          \
    X(getch) X(getche) X(kbhit) X(clrscr) X(read) X(write) X(open) X(close) X(time) X(clock)

#define C16_DECLARE(name) [[maybe_unused]] static int name = 0;
C16_HOST_NAMES(C16_DECLARE)
#undef C16_DECLARE

// How many names were checked, for the test that reports this check.
int host_names_checked()
{
    int n = 0;
#define C16_COUNT(name) n += 1 + name;
    C16_HOST_NAMES(C16_COUNT)
#undef C16_COUNT
    return n;
}
