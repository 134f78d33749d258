// Shows a global variable changed by two functions and hidden by a local one in a third.
#include "c16/c16.hpp"
using namespace c16;

Int fun1();
Int fun2();
Int fun3();

Int x;   // global: seen by main, fun1 and fun3

int main()
{
    x = 10;
    printf("x = %d\n", x);
    printf("x = %d\n", fun1());
    printf("x = %d\n", fun2());
    printf("x = %d\n", fun3());
    getch();
}

Int fun1()
{
    x = x + 10;
    return x;
}

Int fun2()
{
    Int x;   // local: hides the global x

    x = 1;
    return x;
}

Int fun3()
{
    x = x + 10;
    return x;
}
