// Prints the square root of each number typed until 9999 or 101 roots, counting negative entries apart.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Double number, sqroot;
    Int count, negative;

    printf("Enter 9999 to STOP\n");
    count = 0;
    negative = 0;

    while (count <= 100) {
        printf("Enter a number : ");
        // Nothing read while a negative value is held: no later read can change it,
        // so every further pass would report it again without end.
        if (scanf("%lf", &number) != 1 && number < 0)
            break;
        if (number == 9999)
            break;
        if (number < 0) {
            printf("Number is negative\n\n");
            negative = negative + 1;
            continue;
        }
        sqroot = sqrt(number);
        printf("Number      = %lf\nSquare root = %lf\n\n", number, sqroot);
        count = count + 1;
    }

    printf("Number of items done = %d\n", count);
    printf("\n\nNegative items       = %d\n", negative);
    printf("END OF DATA\n");
    getch();
}
