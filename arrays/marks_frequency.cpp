// Reads 50 marks, rounds each to a whole mark and prints how many fall in each group of ten.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int group[11] = {0};
    Float value[50];
    Int i, low, high, index;

    for (i = 0; i < 50; i = i + 1) {
        scanf("%f", &value[i]);
        index = (Int) (value[i] + 0.5) / 10;
        if (index >= 0 && index <= 10)   // a mark with no group is not counted
            group[index] = group[index] + 1;
    }
    printf("\n");
    printf(" GROUP     RANGE     FREQUENCY\n\n");
    for (i = 0; i < 11; i = i + 1) {
        low = i * 10;
        if (i == 10)
            high = 100;
        else
            high = low + 9;
        printf("  %2d    %3d to %3d       %d\n", i + 1, low, high, group[i]);
    }
    getch();
}
