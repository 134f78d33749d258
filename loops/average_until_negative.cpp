// Adds up the numbers typed until a negative one (or 1000 numbers), and prints their count, sum and average.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float x, sum, average;
    Int m;

    printf("This program computes the average of a set of numbers\n");
    printf("Enter values one after another\n");
    printf("Enter a NEGATIVE number at the end.\n\n");

    sum = 0;
    for (m = 1; m <= 1000; m = m + 1) {
        scanf("%f", &x);   // a failed read keeps the value held before
        if (x < 0)
            break;
        sum = x + sum;
    }

    average = sum / (m - 1);   // no values at all: 0 / 0
    printf("\n");
    printf("Number of values = %d\n", m - 1);
    printf("Sum              = %f\n", sum);
    printf("Average          = %f\n", average);
    getch();
}
