// Prints the amount of 5000 at 11 per cent a year, compounded yearly, for the years 0 to 10.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float amount, inrate, value;
    Int year;

    amount = 5000;
    inrate = 0.11;
    year = 0;
    while (year <= 10) {
        printf("%2d\t\t%8.2f\n", year, amount);
        value = amount + inrate * amount;   // extended precision, rounded once on store
        year = year + 1;
        amount = value;
    }
    getch();
}
