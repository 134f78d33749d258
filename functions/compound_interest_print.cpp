// Reads a principal, a yearly rate and a number of years; a function compounds the amount and prints the row.
#include "c16/c16.hpp"
using namespace c16;

void printline(char ch);
void value(Float p, Float r, Int n);

int main()
{
    Float principal, inrate;
    Int period;

    printf("Enter principal amount, interest");
    printf(" rate, and period \n");
    scanf("%f %f %d", &principal, &inrate, &period);
    printline('Z');
    value(principal, inrate, period);
    printline('C');
    getch();
}

void printline(char ch)
{
    Int i;

    for (i = 1; i <= 52; i++)
        printf("%c", ch);
    printf("\n");
}

// Prints the inputs and the amount after n years.
void value(Float p, Float r, Int n)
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
    printf("%f\t%f\t%d\t%f\n", p, r, n, sum);
}
