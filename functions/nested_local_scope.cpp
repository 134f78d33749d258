// Shows that each function's local m is its own: the values print innermost first.
#include "c16/c16.hpp"
using namespace c16;

void function1();
void function2();

int main()
{
    Int m = 1000;

    function2();
    printf("%d\n", m);
    getch();
}

void function1()
{
    Int m = 10;

    printf("%d\n", m);
}

void function2()
{
    Int m = 100;

    function1();
    printf("%d\n", m);
}
