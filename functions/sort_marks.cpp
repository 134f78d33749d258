// Prints five marks, sorts them in place through a function, and prints them again.
#include "c16/c16.hpp"
using namespace c16;

void sort(Int m, Int *x);

int main()
{
    Int marks[5] = {40, 90, 73, 81, 35};
    Int i;

    printf("Marks before sorting\n");
    for (i = 0; i < 5; i++)
        printf("%d ", marks[i]);
    printf("\n\n");
    sort(5, marks);
    printf("Marks after sorting\n");
    for (i = 0; i < 5; i++)
        printf("%-4d", marks[i]);
    printf("\n");
    getch();
}

// Exchanges neighbours until x[0] to x[m-1] stand in ascending order.
void sort(Int m, Int *x)
{
    Int i, j, t;

    for (i = 1; i <= m - 1; i++)
        for (j = 1; j <= m - i; j++)
            if (x[j - 1] >= x[j]) {
                t = x[j - 1];
                x[j - 1] = x[j];
                x[j] = t;
            }
}
