// Reads a principal, a yearly rate and a number of years and prints the compounded amount, cut to a whole number.
#include "c16/c16.hpp"
using namespace c16;

void printline(char ch, Int len);
Int value(Float p, Float r, Int n);

int main()
{
    Float principal, inrate, amount;
    Int period;

    printf("Enter principal amount, interest");
    printf(" rate, and period\n");
    scanf("%f %f %d", &principal, &inrate, &period);
    printline('*', 52);
    amount = value(principal, inrate, period);
    printf("\n%f\t%f\t%d\t%f\n\n", principal, inrate, period, amount);
    printline('=', 52);
    getch();
}

void printline(char ch, Int len)
{
    Int i;

    for (i = 1; i <= len; i++)
        printf("%c", ch);
    printf("\n");
}

// The amount after n years, truncated toward zero to an int.
Int value(Float p, Float r, Int n)
{
    Int year;
    Float sum;

    sum = p;
    year = 1;
    while (year <= n) {
        sum = (1 + r) * sum;   // stored as a float every year
        if (year == 32767)     // the counter cannot pass the largest int
            break;
        year = year + 1;
    }
    return (Int) sum;
}
