// Tabulates a polynomial and the library's cosine with one function that takes the function to tabulate as a pointer.
#include "c16/c16.hpp"
using namespace c16;

Real y(Double x)
{
    return 2 * x * x - x + 1;
}

// One row for each argument from min up to and including max.
void table(Real (*f)(Double), Double min, Double max, Double step)
{
    Double a, value;

    a = min;
    while (a <= max) {
        value = (*f)(a);
        printf("%5.2f  %10.4f\n", a, value);
        a = a + step;
    }
}

int main()
{
    printf("Table of y(x) = 2*x*x-x+1\n\n");
    table(y, 0.0, 2.0, 0.5);
    printf("\nTable of cos(x)\n\n");
    table(cos, 0.0, 3.1415926, 0.5);
    getch();
}
