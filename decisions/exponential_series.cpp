// Reads x and sums the exponential series 1 + x + x^2/2! + ... until a term falls below 0.0001.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float x, term, sum;
    Int n, count;

    printf("Enter value of x:");
    scanf("%f", &x);

    count = 1;
    sum = term = 1.0;
    n = 1;

    while (n <= 100) {
        term = term * x / n;
        sum = sum + term;
        count = count + 1;
        if (term < 0.0001)
            n = 999;   // stop at the next test
        else
            n = n + 1;
    }

    printf("Terms = %d Sum = %f\n", count, sum);
    getch();
}
