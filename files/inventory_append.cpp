// Appends typed inventory records to a named file, then lists every record the file holds.
#include "c16/c16.hpp"
using namespace c16;

struct invent_record {
    char name[10] = "";
    Int number;
    Float price;
    Int quantity;
};

// Reads one item and writes it as a record: 1 once it is written, 0 when the
// input ended before the item was complete (then nothing is written).
Int append(invent_record *product, FILE *ptr)
{
    printf("Item name:");
    if (scanf("%s" C16_REST_OF_WORD, product->name) == EOF) return 0;  // a longer name is cut to 9
    printf("Item number:");
    if (scanf("%d", &product->number) == EOF) return 0;
    printf("Item price:");
    if (scanf("%f", &product->price) == EOF) return 0;
    printf("Quantity:");
    if (scanf("%d", &product->quantity) == EOF) return 0;
    fprintf(ptr, "%s %d %.2f %d", product->name, product->number, product->price, product->quantity);
    return 1;
}

int main()
{
    char filename[10] = "";
    invent_record item;
    Int response;
    Long n;
    FILE *fp = NULL;

    printf("Type filename:");
    scanf("%s" C16_REST_OF_WORD, filename);  // a longer name is cut to 9
    fp = fopen_or_exit(filename, "a+");
    do {
        if (append(&item, fp) == 0) break;  // the input ended before the item was complete
        printf("\nItem %s appended.\n", item.name);
        printf("\nDo you want to add another item\t\t(1 for YES /0 for NO)?");
        scanf("%d", &response);
    } while (response == 1);
    fseek(fp, 0L, 2);
    n = ftell(fp);  // the file's length, earlier records included
    fclose(fp);

    fp = fopen_or_exit(filename, "r");
    // A byte 26 ends the data before the length: the listing stops there.
    while (ftell(fp) < n && feof(fp) == 0) {
        fscanf(fp, "%s %d %f %d", item.name, &item.number, &item.price, &item.quantity);
        printf("%-8s %7d %8.2f %8d\n", item.name, item.number, item.price, item.quantity);
    }
    fclose(fp);
    getch();
}
