// Joins three name parts into one string, a blank between them, and prints it.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char first_name[10] = "SUNFLOWER";
    char second_name[10] = "MEADOW";
    char last_name[10] = "BROOK";
    char name[30] = "";
    Int i, j, k;

    i = 0;
    while (first_name[i] != '\0') {
        name[i] = first_name[i];
        i = i + 1;
    }
    name[i] = ' ';
    j = 0;
    while (second_name[j] != '\0') {
        name[i + j + 1] = second_name[j];
        j = j + 1;
    }
    name[i + j + 1] = ' ';
    k = 0;
    while (last_name[k] != '\0') {
        name[i + j + k + 2] = last_name[k];
        k = k + 1;
    }
    name[i + j + k + 2] = '\0';
    printf("\n\n");
    printf("%s\n", name);
    getch();
}
