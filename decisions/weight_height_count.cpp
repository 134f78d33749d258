// Reads the weight and height of ten boys and counts those lighter than 50 kg and taller than 170 cm.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Float weight, height;
    Int count, i;

    count = 0;
    printf("Enter weight and height for 10 boys\n");

    for (i = 1; i <= 10; i = i + 1) {
        scanf("%f %f", &weight, &height);   // a failed read keeps the pair held before
        if (weight < 50 && height > 170)
            count = count + 1;
    }

    printf("Number of boys with weight < 50 kgs\n");
    printf("and height > 170 cm = %d\n", count);
    getch();
}
