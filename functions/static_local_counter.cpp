// Calls a function three times; its static counter keeps its value between the calls.
#include "c16/c16.hpp"
using namespace c16;

void stat();

int main()
{
    Int i;

    for (i = 1; i <= 3; i++)
        stat();
    getch();
}

void stat()
{
    static Int x = 0;   // set once, before the first call

    x = x + 1;
    printf("x = %d\n", x);
}
