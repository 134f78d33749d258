// Stores typed text in RANDOM, lists every fifth character with its position, then prints the text backwards.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    FILE *fp = NULL;
    char c = 0;
    Long n, position;

    fp = fopen_or_exit("RANDOM", "w");
    while ((c = getchar()) != -1)  // Ctrl-Z, or a byte 255 held in a char
        putc(c, fp);
    printf("No. of characters entered = %ld\n", ftell(fp));
    fclose(fp);

    fp = fopen_or_exit("RANDOM", "r");
    n = 0L;
    for (;;) {
        fseek(fp, n, 0);
        position = ftell(fp);
        c = getc(fp);
        if (feof(fp)) break;  // at or beyond the end of the file
        printf("Position of %c is %ld\n", c, position);
        n = n + 5L;
    }
    putchar('\n');

    // Backwards from the last byte. A line end is two bytes read as one
    // newline: it is printed once and stepped over whole.
    if (fseek(fp, -1L, 2) == 0) {
        do {
            c = getc(fp);
            putchar(c);
        } while (fseek(fp, c == '\n' ? -3L : -2L, 1) == 0);
    }
    fclose(fp);
    getch();
}
