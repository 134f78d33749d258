// Reads a customer number and the units consumed, and prints the charges of the slab the units fall in.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int custnum, units;
    Float charges;

    printf("Enter CUSTOMER NO. and UNITS consumed\n");
    scanf("%d %d", &custnum, &units);

    if (units <= 200)
        charges = 0.5 * units;
    else if (units <= 400)
        charges = 100 + 0.65 * (units - 200);
    else if (units <= 600)
        charges = 230 + 0.8 * (units - 400);
    else
        charges = 390 + (units - 600);   // all in int

    printf("\n\nCustomer No: %d: Charges = %.2f\n", custnum, charges);
    getch();
}
