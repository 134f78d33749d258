// Reads one character and writes it back with its case changed.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char alphabet;

    printf("Enter an alphabet");
    putchar('\n');
    alphabet = getchar();
    if (islower(alphabet))
        putchar(toupper(alphabet));
    else
        putchar(tolower(alphabet));
    getch();
}
