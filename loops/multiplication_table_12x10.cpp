// Prints the products of the rows 1 to 12 with the columns 1 to 10 between ruled lines.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int row, column, y;

    row = 1;
    printf("          MULTIPLICATION TABLE           \n");
    printf("-----------------------------------------\n");
    do {
        column = 1;
        do {
            y = row * column;
            printf("%4d", y);
            column = column + 1;
        } while (column <= 10);
        printf("\n");
        row = row + 1;
    } while (row <= 12);
    printf("-----------------------------------------\n");
    getch();
}
