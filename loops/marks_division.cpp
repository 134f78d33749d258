// Reads each student's roll number and marks, and prints the total with the division it earns.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int n, m, i, roll_number, j, marks, total;

    printf("Enter number of students and subjects\n");
    scanf("%d %d", &n, &m);
    printf("\n");

    for (i = 1; i <= n; i = i + 1) {
        printf("Enter roll_number : ");
        scanf("%d", &roll_number);
        total = 0;
        printf("\nEnter marks of %d subjects for ROLL NO %d\n", m, roll_number);
        for (j = 1; j <= m; j = j + 1) {
            scanf("%d", &marks);
            total = total + marks;   // 16 bits, wrapping
            if (j == 32767) break;   // the last subject an int can count; one more would wrap
        }
        printf("TOTAL MARKS = %d ", total);
        if (total >= 360)
            printf("( First Division )\n\n");
        else if (total >= 240)
            printf("( Second Division )\n\n");
        else
            printf("( ***  F A I L  *** )\n\n");
        if (i == 32767) break;   // the last student an int can count; one more would wrap
    }
    getch();
}
