// Reads two previous loans and a new request, and prints the amount sanctioned under a ceiling of 50000.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Long loan1, loan2, loan3, sum23, sancloan;

    printf("Enter the values of previous two loans:\n");
    scanf(" %ld %ld", &loan1, &loan2);
    printf("\nEnter the value of new loan:\n");
    scanf(" %ld", &loan3);

    sum23 = loan2 + loan3;   // 32 bits, wrapping
    sancloan = (loan1 > 0) ? 0 : ((sum23 > 50000L) ? 50000L - loan2 : loan3);

    printf("\n\n");
    printf("Previous loans pending:\n%ld %ld\n", loan1, loan2);
    printf("Loan requested  = %ld\n", loan3);
    printf("Loan sanctioned = %ld\n", sancloan);
    getch();
}
