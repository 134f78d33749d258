// Totals the marks of three students in three subjects, kept in records with a member per subject.
#include "c16/c16.hpp"
using namespace c16;

struct marks {
    Int sub1;
    Int sub2;
    Int sub3;
    Int total;
};

int main()
{
    struct marks student[3] = {{45, 67, 81, 0}, {75, 53, 69, 0}, {57, 36, 71, 0}};
    struct marks total = {0, 0, 0, 0};   // subject totals and the grand total
    Int i;

    for (i = 0; i <= 2; i++) {
        student[i].total = student[i].sub1 + student[i].sub2 + student[i].sub3;
        total.sub1 = total.sub1 + student[i].sub1;
        total.sub2 = total.sub2 + student[i].sub2;
        total.sub3 = total.sub3 + student[i].sub3;
        total.total = total.total + student[i].total;
    }
    printf("STUDENT        TOTAL\n");
    for (i = 0; i <= 2; i++)
        printf("Student[%d]      %d\n", i + 1, student[i].total);
    printf("\nSUBJECT        TOTAL\n");
    printf("%s    %d\n%s    %d\n%s    %d\n", "Subject 1   ", total.sub1, "Subject 2   ", total.sub2,
           "Subject 3   ", total.sub3);
    printf("\nGrand Total =   %d\n", total.total);
    getch();
}
