// Reads the sales of four salesgirls in three items and prints the totals by salesgirl, by item and in all.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int value[4][3];   // a sale that is never read stays 0
    Int girl_total[4], item_total[3];
    Int grand_total, i, j;

    printf("Input data\n");
    printf("Enter values, one at a time, row-wise\n\n");
    for (i = 0; i < 4; i = i + 1) {
        girl_total[i] = 0;
        for (j = 0; j < 3; j = j + 1) {
            scanf("%d", &value[i][j]);
            girl_total[i] = girl_total[i] + value[i][j];
        }
    }
    for (j = 0; j < 3; j = j + 1) {
        item_total[j] = 0;
        for (i = 0; i < 4; i = i + 1)
            item_total[j] = item_total[j] + value[i][j];
    }
    grand_total = 0;
    for (i = 0; i < 4; i = i + 1)
        grand_total = grand_total + girl_total[i];

    printf("\n GIRLS TOTALS\n\n");
    for (i = 0; i < 4; i = i + 1)
        printf("Salesgirl[%d] = %d\n", i + 1, girl_total[i]);
    printf("\n ITEM  TOTALS\n\n");
    for (j = 0; j < 3; j = j + 1)
        printf("Item[%d] = %d\n", j + 1, item_total[j]);
    printf("\nGrand Total = %d\n", grand_total);
    getch();
}
