// Reads five reals and prints their standard deviation, worked out through a function for the mean.
#include "c16/c16.hpp"
using namespace c16;

Real std_dev(Float *a, Int n);
Real mean(Float *a, Int n);

int main()
{
    Float value[5];
    Int i;

    printf("Enter %d float values\n", 5);
    for (i = 0; i < 5; i++)
        scanf("%f", &value[i]);
    printf("Std.deviation is %f\n", std_dev(value, 5));
    getch();
}

// The population standard deviation of a[0] to a[n-1].
Real std_dev(Float *a, Int n)
{
    Float x, sum;
    Int i;

    sum = 0;
    x = mean(a, n);
    for (i = 0; i < n; i++)
        sum = (x - a[i]) * (x - a[i]) + sum;
    return sqrt(sum / n);
}

Real mean(Float *a, Int n)
{
    Float sum;
    Int i;

    sum = 0;
    for (i = 0; i < n; i++)
        sum = a[i] + sum;
    return sum / n;
}
