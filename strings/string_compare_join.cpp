// Reads two words, says whether they are equal, joins them when they differ and prints the strings and lengths.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char s1[20] = "", s2[20] = "", s3[20] = "";
    Int x, l1, l2, l3;

    printf("\n\nEnter two string constants \n");
    printf("?");
    // A word longer than 19 characters is cut to 19; the rest of it is dropped.
    scanf("%s" C16_REST_OF_WORD " %s" C16_REST_OF_WORD, s1, s2);
    x = strcmp(s1, s2);
    if (x != 0) {
        printf("\n\nStrings are not equal \n");
        strcat(s1, s2);   // cut to the 19 characters that fit
    } else
        printf("\n\nStrings are equal \n");
    strcpy(s3, s1);
    l1 = strlen(s1);
    l2 = strlen(s2);
    l3 = strlen(s3);
    printf("\ns1 = %s\t length = %d characters\n", s1, l1);
    printf("s2 = %s\t length = %d characters\n", s2, l2);
    printf("s3 = %s\t length = %d characters\n", s3, l3);
    getch();
}
