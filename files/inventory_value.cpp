// Writes three typed inventory records to a named file, then lists them with their stock values.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char filename[10] = "";
    char item[10] = "";
    Int number, quantity, i;
    Float price, value;
    FILE *fp = NULL;

    printf("Input file name\n");
    scanf("%s" C16_REST_OF_WORD, filename);  // a longer name is cut to 9
    fp = fopen_or_exit(filename, "w");
    printf("Input inventory data\n\n");
    printf("Item name  Number   Price   Quantity\n");
    for (i = 1; i <= 3; i++) {
        fscanf(stdin, "%s" C16_REST_OF_WORD " %d %f %d", item, &number, &price, &quantity);  // names cut to 9
        fprintf(fp, "%s %d %f %d", item, number, price, quantity);
    }
    fclose(fp);
    fprintf(stdout, "\n\n");

    fp = fopen_or_exit(filename, "r");
    fprintf(stdout, "Item name  Number   Price   Quantity    Value\n");
    for (i = 1; i <= 3; i++) {
        fscanf(fp, "%s %d %f %d", item, &number, &price, &quantity);
        value = price * quantity;
        fprintf(stdout, "%-8s %7d %8.2f %8d %11.2f\n", item, number, price, quantity, value);
    }
    fclose(fp);
    getch();
}
