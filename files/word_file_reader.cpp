// Writes the words 10 to 100 to TEST, then lists up to 20 words of a file the user names.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char filename[80] = "";
    FILE *fp1 = NULL, *fp2 = NULL;
    Int i, number;

    fp1 = fopen_or_exit("TEST", "w");
    for (i = 10; i <= 100; i += 10)
        putw(i, fp1);
    fclose(fp1);

    printf("\nInput filename\n");
read_filename:
    if (scanf("%s" C16_REST_OF_WORD, filename) == EOF) {  // the input has ended: no name will come
        getch();
        return 0;
    }
    if ((fp2 = fopen(filename, "r")) == NULL) {
        printf("Cannot open the file.\n");
        printf("Type filename again.\n\n");
        goto read_filename;
    }

    for (i = 1; i <= 20; i++) {
        number = getw(fp2);
        if (feof(fp2)) {
            printf("\nRan out of data.\n");
            break;
        }
        printf("%d\n", number);
    }
    fclose(fp2);
    getch();
}
