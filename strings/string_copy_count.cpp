// Reads a word, copies it character by character into a second array and prints the copy and its length.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char string1[80] = "", string2[80] = "";
    Int i;

    printf("Enter a string \n");
    printf("?");
    scanf("%s", string2);   // at most 79 characters; the rest of a longer word stays unread
    i = 0;
    while (string2[i] != '\0') {
        string1[i] = string2[i];
        i = i + 1;
    }
    string1[i] = '\0';
    printf("\n");
    printf("%s\n", string1);
    printf("Number of characters = %d\n", i);
    getch();
}
