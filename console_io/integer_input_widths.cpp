// Reads integers with field widths and a dropped field, in five stages that share what is typed.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int a, b, c, x, y, p, q, r;

    printf("Enter three integer numbers\n");
    scanf("%d %*d %d", &a, &b);   // the middle number is read and dropped; nothing is ever stored in c
    printf("%d %d %d \n\n", a, b, c);

    printf("Enter two 4-digit numbers\n");
    scanf("%2d %4d", &x, &y);
    printf("%d %d\n\n", x, y);

    printf("Enter two integers\n");
    scanf("%d %d", &a, &x);
    printf("%d %d \n\n", a, x);

    printf("Enter a nine digit number\n");
    scanf("%3d %4d %3d", &p, &q, &r);
    printf("%d %d %d \n\n", p, q, r);

    printf("Enter two three digit numbers\n");
    scanf("%d %d", &x, &y);
    printf("%d %d", x, y);
    getch();
}
