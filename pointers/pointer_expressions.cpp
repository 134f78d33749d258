// Evaluates int expressions on operands reached through two pointers, changes the operands through them and evaluates again.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int a, b, *p1 = NULL, *p2 = NULL, x, y, z;

    a = 12;
    b = 4;
    p1 = &a;
    p2 = &b;
    x = *p1 * *p2 - 6;
    y = 4 * -*p2 / *p1 + 10;   // -16 / 12 truncates to -1
    printf("Address of a = %u\n", p1);
    printf("Address of b = %u\n", p2);
    printf("\n");
    printf("a = %d, b = %d\n", a, b);
    printf("x = %d, y = %d\n", x, y);
    *p2 = *p2 + 3;
    *p1 = *p2 - 5;
    z = *p1 * *p2 - 6;
    printf("\na = %d, b = %d,", a, b);
    printf(" z = %d\n", z);
    getch();
}
