// Prints the prefixes of a text, growing and then shrinking, left-aligned between two bars.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char string[13] = "Kaleidoscope";
    Int c, d;

    printf("\n\n");
    printf("--------------\n");
    for (c = 0; c <= 11; c = c + 1) {
        d = c + 1;
        printf("|%-12.*s|\n", d, string);
    }
    printf("|------------|\n");
    for (c = 11; c >= 0; c = c - 1) {
        d = c + 1;
        printf("|%-12.*s|\n", d, string);
    }
    printf("--------------\n");
    getch();
}
