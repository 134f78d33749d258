// Reads one character and says whether it is a letter, a digit or neither.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char character;

    printf("Press any key\n");
    character = getchar();
    if (isalpha(character) > 0)
        printf("The character is a letter.");
    else if (isdigit(character) > 0)
        printf("The character is a digit.");
    else
        printf("The character is not alphanumeric.");
    getch();
}
