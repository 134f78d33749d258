// Reads a whole typed line, blanks included, and prints it left-aligned in 80 columns.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char address[80] = "";

    printf("Enter address\n");
    scanf("%[^\n]", address);
    printf("%-80s", address);
    getch();
}
