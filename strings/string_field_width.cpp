// Prints one text with %s conversions of different widths, precisions and alignment under a column ruler.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char country[15] = "United Kingdom";

    printf("\n\n");
    printf("*123456789012345*\n");
    printf(" --------------- \n");
    printf("%15s\n", country);
    printf("%5s\n", country);
    printf("%15.6s\n", country);
    printf("%-15.6s\n", country);
    printf("%15.0s\n", country);
    printf("%.3s\n", country);
    printf("%s\n", country);
    printf("---------------- \n");
    getch();
}
