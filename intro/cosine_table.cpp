// Prints the cosines of the angles from 0 to 180 degrees in steps of 10, pi taken as 3.1416.
#include "c16/c16.hpp"
using namespace c16;

const double degree = 3.1416 / 180;   // radians per degree

int main()
{
    Int angle;
    Float x, y;

    angle = 0;
    printf("        Angle     Cos(angle)\n\n");
    while (angle <= 180) {
        x = angle * degree;
        y = cos(x);
        printf("%15d %13.4f\n", angle, y);
        angle = angle + 10;
    }
    getch();
}
