// Reads the leading lower-case letters and blanks of a typed line and prints them in 80 columns.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char address[80] = "";

    printf("Enter address\n");
    scanf("%[a-z ]", address);
    printf("%-80s\n\n", address);
    getch();
}
