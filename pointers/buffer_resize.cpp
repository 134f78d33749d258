// Allocates a 10-byte buffer, grows it to 15 bytes with realloc keeping its contents, and frees it.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    char *buffer = NULL;

    if ((buffer = (char *) malloc(10)) == NULL) {
        printf("malloc failed.\n");
        exit(1);
    }
    printf("Buffer of size 10 created \n");
    strcpy(buffer, "HYDERABAD");
    printf("\nBuffer contains: %s \n ", buffer);

    if ((buffer = (char *) realloc(buffer, 15)) == NULL) {
        printf("Reallocation failed. \n");
        exit(1);
    }
    printf("\nBuffer size modified. \n");
    printf("\nBuffer still contains: %s \n", buffer);
    strcpy(buffer, "SECUNDERBAD");
    printf("\nBuffer now contains: %s \n", buffer);
    free(buffer);
    getch();
}
