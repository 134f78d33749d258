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
        if (next == EOF)   // the input ended before a newline: end the line there
            next = '\n';
        character = next;
        // Only 80 characters and the newline fit; the rest of a longer line is read and dropped.
        if (c < 80 || character == '\n') {
            line[c] = character;
            c = c + 1;
        }
    } while (character != '\n');
    c = c - 1;   // the NUL takes the place of the newline
    line[c] = '\0';
    printf("%s\n", line);
    getch();
}
