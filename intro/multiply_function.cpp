// Multiplies two ints through a function of its own and prints the sentence.
#include "c16/c16.hpp"
using namespace c16;

Int mul(Int x, Int y);

int main()
{
    Int a, b, c;

    a = 5;
    b = 10;
    c = mul(a, b);

    printf("multiplication of %d and %d is %d", a, b, c);
    getch();
}

// The product keeps only the low 16 bits: mul(256, 256) is 0.
Int mul(Int x, Int y)
{
    Int p;

    p = x * y;
    return p;
}
