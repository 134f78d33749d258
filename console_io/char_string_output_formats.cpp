// Prints a character through %c and a name through %s with widths and precisions.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char x;
    static char name[20] = "MINT CLOVE BASIL";

    x = 'A';
    printf("OUTPUT OF CHARACTERS\n\n");
    printf("%c\n%3c\n%5c\n", x, x, x);
    printf("%3c\n%c\n", x, x);
    printf("\n");
    printf("OUTPUT OF STRINGS\n\n");
    printf("%s\n", name);
    printf("%20s\n", name);
    printf("%20.10s\n", name);
    printf("%.5s\n", name);
    printf("%-20.10s\n", name);
    printf("%5s\n", name);
    getch();
}
