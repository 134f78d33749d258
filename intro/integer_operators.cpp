// Shows increment before and after use, division, remainder, a compound assignment and comparisons on ints.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int a, b, c, d;

    a = 15;
    b = 10;
    c = ++a - b;
    printf("a = %d  b = %d  c = %d\n", a, b, c);

    d = b++ + a;
    printf("a = %d  b = %d  d = %d\n", a, b, d);

    printf("a/b = %d\n", a / b);
    printf("a%%b = %d\n", a % b);
    printf("a *= b = %d\n", a *= b);   // a becomes 176, and that value is printed
    printf("%d\n", c > d);
    printf("%d\n", c < d);
    getch();
}
