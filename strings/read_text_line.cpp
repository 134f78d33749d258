// Reads a whole typed line one character at a time and prints it back.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char line[81] = "";
    char character = 0;
    Int c, next;

    c = 0;
    printf("Enter text. Press <Return> at end\n");
    do {
        next = getchar();
        if (next == EOF)   // the input ended before a newline: keep what came
            break;
        character = next;
        // Only 80 characters fit; the rest of a longer line is read and dropped.
        if (character != '\n' && c < 80) {
            line[c] = character;
            c = c + 1;
        }
    } while (character != '\n');
    line[c] = '\0';
    printf("%s\n", line);
    getch();
}
