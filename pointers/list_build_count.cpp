// Builds a linked list of typed numbers up to -999, then prints it with arrows and counts its items.
#include "c16/c16.hpp"
using namespace c16;

typedef struct linked_list {
    Int number;
    struct linked_list *next;
} node;

// Reads a number into list; -999 ends the list there, any other value gets a
// new node after it. The end of the input, an entry that is not a number, or
// a full heap also end the list there, as -999 would.
void create(node *list)
{
    printf("Input a number\n");
    printf("(type -999 at end): ");
    if (scanf("%d", &list->number) != 1)
        list->number = -999;
    if (list->number == -999) {
        list->next = NULL;
        return;
    }
    list->next = (node *) malloc(sizeof(node));
    if (list->next == NULL) {
        printf("\nNo memory left for %d: the list ends here.\n", list->number);
        list->number = -999;
        return;
    }
    create(list->next);
}

void print(node *list)
{
    if (list->next != NULL) {
        printf("%d-->", list->number);
        if (list->next->next == NULL)
            printf("%d", list->next->number);
        print(list->next);
    }
}

Int count(node *list)
{
    if (list->next == NULL)
        return 0;
    return count(list->next) + 1;
}

int main()
{
    node *head = NULL;

    head = (node *) malloc(sizeof(node));
    if (head == NULL) {
        printf("No memory left for a list.\n");
        exit(1);
    }
    create(head);
    printf("\n");
    print(head);
    printf("\n");
    printf("\nNumber of items = %d \n", count(head));
    getch();
}
