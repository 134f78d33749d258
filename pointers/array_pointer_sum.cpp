// Walks an array of five ints with a pointer, printing each element's value and address, then the sum.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int *p = NULL, sum, i;
    Int x[5] = {5, 9, 6, 3, 7};

    sum = 0;
    i = 0;
    p = x;   // the address of x[0]
    printf("Element   Value   Address\n\n");
    while (i < 5) {
        printf("x[%d]       %d       %u\n", i, *p, p);
        sum = sum + *p;
        i++;
        p++;
    }
    printf("\nSum    =  %d\n", sum);
    printf("\n&x[0]  =  %u\n", &x[0]);
    printf("\np      =  %u\n", p);   // one element past the last
    getch();
}
