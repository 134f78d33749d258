// Prints an int's value and address directly and through a pointer, then changes the int through the pointer.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int x, y;
    Int *ptr = NULL;

    x = 10;
    ptr = &x;
    y = *ptr;
    printf("Value of x is %d\n\n", x);
    printf("%d is stored at addr %u\n", x, &x);
    printf("%d is stored at addr %u\n", x, &x);
    printf("%d is stored at addr %u\n", *ptr, ptr);
    printf("%d is stored at addr %u\n", y, ptr);
    printf("%u is stored at addr %u\n", ptr, &ptr);
    printf("%d is stored at addr %u\n", y, &y);
    *ptr = 25;
    printf("\nNow x = %d\n", x);
    getch();
}
