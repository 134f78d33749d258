// Prints 2 to the power n and 2 to the power -n for n from 0 to 20 between ruled lines.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Long p;
    Int n;
    Double q;

    printf("------------------------------------------\n");
    printf(" 2 to power n       n       2 to power -n\n");
    printf("------------------------------------------\n");

    p = 1;
    for (n = 0; n < 21; n = n + 1) {
        if (n == 0)
            p = 1;
        else
            p = p * 2;
        q = 1.0 / p;
        printf("%10ld %10d %20.12lf\n", p, n, q);
    }
    printf("------------------------------------------\n");
    getch();
}
