// Reads x and sums the geometric series 1 + x + x^2 + ... until a term of 0.0001 or less, or 100 terms.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float x, term, sum;
    Int n;

    printf("Input value of x : ");
    scanf("%f", &x);

    sum = 0;
    for (term = 1, n = 1; n <= 100; n = n + 1) {
        sum = term + sum;
        if (term <= 0.0001)
            goto accuracy_reached;
        term = x * term;
    }
    printf("\nFINAL VALUE OF N IS NOT SUFFICIENT\n");
    printf("TO ACHIEVE DESIRED ACCURACY\n");
    goto program_end;

accuracy_reached:
    printf("\nEXIT FROM LOOP\n");
    printf("Sum = %f;  No.of terms = %d\n", sum, n);

program_end:
    getch();
}
