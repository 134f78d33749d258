// Reads an int, a float and a character in one call and prints them only if all three were read.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int a;
    Float b;
    char c;

    printf("Enter values of a, b and c\n");
    if (scanf("%d %f %c", &a, &b, &c) == 3)
        printf("a = %d  b = %f   c = %c\n", a, b, c);
    else
        printf("Error in input.\n");
    getch();
}
