// Reads two floats and two doubles and prints them with %f, %e and twelve decimals.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float x, y;
    Double p, q;

    printf("Values of x and y:");
    scanf("%f %e", &x, &y);
    printf("\n");
    printf("x = %f\ny = %f\n\n", x, y);

    printf("Values of p and q:");
    scanf("%lf %lf", &p, &q);
    printf("\np = %lf\nq = %e", p, q);
    printf("\n\np = %.12lf\nq = %.12e", p, q);
    getch();
}
