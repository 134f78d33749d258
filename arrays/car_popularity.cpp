// Counts the car makes that persons of four cities name, from coded entries, and prints a popularity table.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int frequency[5][5] = {{0}};
    char city = 0;
    Int car, i, j;

    printf("For each person, enter the city code \n");
    printf("followed by the car code.\n");
    printf("Enter the letter X to indicate end.\n");
    for (i = 1; i < 100; i = i + 1) {
        scanf("%c", &city);
        if (city == 'X')
            break;
        car = 0;   // cleared first, so that a read that stores nothing counts nothing
        scanf("%d", &car);
        if (car < 1 || car > 4)   // no such car: not counted
            continue;
        switch (city) {
        case 'B':
            frequency[1][car] = frequency[1][car] + 1;
            break;
        case 'C':
            frequency[2][car] = frequency[2][car] + 1;
            break;
        case 'D':
            frequency[3][car] = frequency[3][car] + 1;
            break;
        case 'M':
            frequency[4][car] = frequency[4][car] + 1;
            break;
        default:
            break;
        }
    }
    printf("\n\n");
    printf("              POPULARITY  TABLE\n\n");
    printf("-------------------------------------------\n");
    printf("City     Ambassador  Fiat  Dolphin  Maruti \n");
    printf("-------------------------------------------\n");
    for (i = 1; i <= 4; i = i + 1) {
        switch (i) {
        case 1:
            printf("Bombay    ");
            break;
        case 2:
            printf("Calcutta  ");
            break;
        case 3:
            printf("Delhi     ");
            break;
        case 4:
            printf("Madras    ");
            break;
        }
        for (j = 1; j <= 4; j = j + 1)
            printf("%7d", frequency[i][j]);
        printf("\n");
    }
    printf("-------------------------------------------\n");
    getch();
}
