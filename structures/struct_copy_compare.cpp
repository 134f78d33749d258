// Copies a student record whole, compares the copy with the original and prints it when they are the same.
#include "c16/c16.hpp"
using namespace c16;

// The record of one student (class_: class is a reserved word here).
struct class_ {
    Int number;
    char name[20];
    Float marks;
};

int main()
{
    struct class_ student1 = {222, "Maple", 67.0};
    struct class_ student2 = {};
    Int x;

    student2 = student1;
    x = ((student1.number == student2.number) && (student1.marks == student2.marks)) ? 1 : 0;
    if (x == 1) {
        printf("\nstudent1 and student2 are same\n\n");
        printf("%d %s %f\n", student2.number, student2.name, student2.marks);
    } else
        printf("\nstudent1 and student2 are different\n\n");
    getch();
}
