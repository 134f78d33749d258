// Reads n and adds its reciprocal once for every whole count from 1 up to n.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int count;
    Float sum, n, term;

    count = 1;
    sum = 0;
    printf("Enter value of n\n");
    scanf("%f", &n);
    term = 1 / n;
    while (count <= n) {
        sum = sum + term;
        if (count == 32767) break;   // the last pass an int can count; one more would wrap
        count = count + 1;
    }
    printf("Sum = %f\n", sum);
    getch();
}
