// Prints an int and a long through %d and %ld with widths and flags.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int m;
    Long n;

    m = 12345;
    n = 987654L;
    printf("%d\n", m);
    printf("%10d\n", m);
    printf("%010d\n", m);
    printf("%-10d\n", m);
    printf("%10ld\n", n);
    printf("%10ld\n", -n);
    getch();
}
