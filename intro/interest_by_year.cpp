// Reads an amount, a yearly rate and a number of years, and prints the compounded amount of each year.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float amount, inrate, value;
    Int period, year;

    printf("Input amount, interest rate, and period\n\n");
    scanf("%f %f %d", &amount, &inrate, &period);
    printf("\n");

    year = 1;
    while (year <= period) {
        value = amount + inrate * amount;   // extended precision, rounded once on store
        printf("%2d  Rs %8.2f\n", year, value);
        amount = value;
        if (year == 32767) break;   // the last year an int can count; one more would wrap
        year = year + 1;
    }
    getch();
}
