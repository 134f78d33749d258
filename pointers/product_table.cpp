// Reads three product records through a pointer and prints them as a table.
#include "c16/c16.hpp"
using namespace c16;

struct invent {
    char name[40] = "";   // one word; a longer one is cut to 39 characters
    Int number;
    Double price;
};

int main()
{
    struct invent product[3], *ptr = NULL;

    printf("INPUT\n\n");
    for (ptr = product; ptr < product + 3; ptr++)
        scanf("%s %d %lf", ptr->name, &ptr->number, &ptr->price);

    printf("\nOUTPUT\n\n");
    for (ptr = product; ptr < product + 3; ptr++)
        printf("%-20s %5d %10.2f\n", ptr->name, ptr->number, ptr->price);
    getch();
}
