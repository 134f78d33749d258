// Prints the partial sums 1 + 1/2 + ... + 1/n of the harmonic series for n from 1 to 10.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int n;
    Float sum;

    sum = 0;
    for (n = 1; n <= 10; ++n) {
        sum = sum + 1.0 / n;   // the quotient is not rounded before it is added
        printf("%2d  %6.4f\n", n, sum);
    }
    getch();
}
