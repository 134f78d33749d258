// Reads five names, sorts them into ascending order by exchanges and prints the sorted list.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char string[5][20] = {""};
    char dummy[20] = "";
    Int i, j;

    printf("Enter names of %d items \n", 5);
    i = 0;
    while (i < 5) {
        // A name longer than 19 characters is cut to 19; the rest of it is dropped.
        scanf("%s" C16_REST_OF_WORD, string[i]);
        i = i + 1;
    }
    for (i = 1; i < 5; i = i + 1)
        for (j = 1; j <= 5 - i; j = j + 1)
            if (strcmp(string[j - 1], string[j]) > 0) {
                strcpy(dummy, string[j - 1]);
                strcpy(string[j - 1], string[j]);
                strcpy(string[j], dummy);
            }
    printf("\nAlphabetical list \n\n");
    for (i = 0; i < 5; i = i + 1)
        printf("%s\n", string[i]);
    getch();
}
