// Evaluates three float expressions grouped by precedence and by parentheses.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float a, b, c, x, y, z;

    a = 9;
    b = 12;
    c = 3;

    x = a - b / 3.0 + c * 2.0 - 1.0;
    y = a - (b / (3.0 + c)) * 1.0;
    z = a - (b / (3.0 + c) * 2.0) - 1.0;

    printf("x = %f\n", x);
    printf("y = %f\n", y);
    printf("z = %f\n", z);
    getch();
}
