// Stores up to 30 typed integers as words in DATA, splits them into ODD and EVEN and lists both.
#include "c16/c16.hpp"
using namespace c16;

// The typed numbers pass through DATA first, and the split then reads DATA, not the keyboard. In
// every loop -1 marks the end, typed or returned by getw when a file runs out, so it is not
// stored.
int main()
{
    FILE *f1 = NULL, *f2 = NULL, *f3 = NULL;
    Int number, i;

    printf("Contents of DATA file\n\n");
    f1 = fopen_or_exit("DATA", "w");
    for (i = 1; i <= 30; i++) {
        scanf("%d", &number);
        if (number == -1) break;
        putw(number, f1);
    }
    fclose(f1);

    f1 = fopen_or_exit("DATA", "r");
    f2 = fopen_or_exit("ODD", "w");
    f3 = fopen_or_exit("EVEN", "w");
    while ((number = getw(f1)) != -1) {
        // A negative odd number leaves remainder -1, not 1, so testing for 0 sends -3 to ODD.
        if (number % 2 == 0)
            putw(number, f3);
        else
            putw(number, f2);
    }
    fclose(f1);
    fclose(f2);
    fclose(f3);

    f2 = fopen_or_exit("ODD", "r");
    f3 = fopen_or_exit("EVEN", "r");
    printf("\n\nContents of ODD file\n\n");
    while ((number = getw(f2)) != -1)
        printf("%4d", number);
    printf("\n\nContents of EVEN file\n\n");
    while ((number = getw(f3)) != -1)
        printf("%4d", number);
    fclose(f2);
    fclose(f3);
    getch();
}
