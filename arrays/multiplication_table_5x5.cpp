// Computes the products of the rows 1 to 5 with the columns 1 to 5 into an array and prints them as a table.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int product[5][5];
    Int row, column, i, j;

    printf("   MULTIPLICATION TABLE\n\n");
    printf("    ");
    for (j = 1; j <= 5; j = j + 1)
        printf("%4d", j);
    printf("\n");
    printf("-------------------------\n");
    for (i = 0; i < 5; i = i + 1) {
        row = i + 1;
        printf("%2d |", row);
        for (j = 1; j <= 5; j = j + 1) {
            column = j;
            product[i][j - 1] = row * column;
            printf("%4d", product[i][j - 1]);
        }
        printf("\n");
    }
    getch();
}
