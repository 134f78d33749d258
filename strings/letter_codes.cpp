// Prints the code and the character of every capital and small letter as cells of one line.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char c = 0;

    printf("\n\n");
    for (c = 65; c <= 122; c = c + 1) {
        if (c > 90 && c < 97)
            continue;
        printf("|%4d - %c ", c, c);
    }
    printf("|\n");
    getch();
}
