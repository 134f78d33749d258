// Reads five real values and prints the square root of each, or which of them is negative.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Double x, y;
    Int count;

    count = 1;
    printf("Enter FIVE real values\n");

read_value:
    scanf("%lf", &x);
    printf("\n");

    if (x < 0)
        printf("Value - %d is negative\n", count);
    else {
        y = sqrt(x);
        printf("%lf\t %lf\n", x, y);
    }

    count = count + 1;
    if (count <= 5)
        goto read_value;

    printf("\nEnd of computation");
    getch();
}
