// Prints a constant held in a variable of each numeric type.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int m;
    Long n;
    Float x, p;
    Double y, q;
    Unsigned k;

    m = 54321L;       // does not fit 16 bits: held as its low 16
    n = 1234567890L;
    x = 1.23456789;   // the nearest float, about seven digits
    y = 9.87654321;
    k = 54321L;
    q = p = 1.0;

    printf("m = %d\n", m);
    printf("n = %ld\n", n);
    printf("x = %.12lf\n", x);
    printf("x = %f\n", x);
    printf("y = %.12lf\n", y);
    printf("y = %lf\n", y);
    printf("k = %u  p = %f  q = %.12lf\n", k, p, q);
    getch();
}
