// Reads an int and says whether it is smaller than 100 or has more than two digits.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int number;

    printf("Enter an integer number\n");
    scanf("%d", &number);
    if (number < 100)
        printf("Your number is smaller than 100\n\n");
    else
        printf("Your number contains more than two digits\n");
    getch();
}
