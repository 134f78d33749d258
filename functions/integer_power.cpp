// Reads two integers x and y and prints x to the power y, by repeated multiplication or division.
#include "c16/c16.hpp"
using namespace c16;

Real power(Int x, Int y);

int main()
{
    Int x, y;

    printf("Enter x,y:");
    scanf("%d %d", &x, &y);
    printf("%d to power %d is %f\n", x, y, power(x, y));
    getch();
}

Real power(Int x, Int y)
{
    Double p;

    p = 1.0;
    if (y >= 0) {
        while (y != 0) {
            y--;
            p = x * p;
        }
    } else {
        while (y != 0) {
            y++;
            p = p / x;
        }
    }
    return p;
}
