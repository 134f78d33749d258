// Prints an int and squares it while it is below 100.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int a;

    a = 2;
    while (a < 100) {
        printf("%d\n", a);
        a = a * a;
    }
    getch();
}
