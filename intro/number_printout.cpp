// Prints an int and a float, the float with two decimals and no final newline.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int number;
    Float amount;

    number = 100;
    amount = 106.1;   // held as the nearest float, slightly below 106.1

    printf("%d\n", number);
    printf("%5.2f", amount);
    getch();
}
