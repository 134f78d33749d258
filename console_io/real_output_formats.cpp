// Prints one double through %f and %e with widths, precisions and flags.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Double y;

    y = 98.7654;
    printf("%7.4f\n", y);
    printf("%f\n", y);
    printf("%7.2f\n", y);
    printf("%-7.2f\n", y);
    printf("%07.2f\n", y);
    printf("%*.*f", 7, 2, y);   // width and precision taken from the arguments
    printf("\n");
    printf("%10.2e\n", y);
    printf("%12.4e\n", -y);
    printf("%-10.2e\n", y);
    printf("%e\n", y);
    getch();
}
