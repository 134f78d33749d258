// Exchanges two ints by passing their addresses to a function.
#include "c16/c16.hpp"
using namespace c16;

void exchange(Int *a, Int *b)
{
    Int t;

    t = *a;
    *a = *b;
    *b = t;
}

int main()
{
    Int x, y;

    x = 100;
    y = 200;
    printf("Before exchange  : x = %d   y = %d\n\n", x, y);
    exchange(&x, &y);
    printf("After exchange   : x = %d   y = %d\n\n", x, y);
    getch();
}
