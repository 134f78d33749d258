// Walks a string with a char pointer, printing each character and its address, and takes its length from two pointers.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    const char *name = NULL;
    const char *cptr = NULL;
    Int length;

    name = "DELHI";
    cptr = name;
    printf("%s\n", name);
    while (*cptr != '\0') {
        printf("%c is stored at address %u\n", *cptr, cptr);
        cptr++;
    }
    length = cptr - name;
    printf("\nLength of the string = %d\n", length);
    getch();
}
