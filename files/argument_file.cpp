// Stores the command-line words in the file named by the first one, reads them back and prints every word.
#include "c16/c16.hpp"
using namespace c16;

int main(int argc, char *argv[])
{
    FILE *fp = NULL;
    Int i;
    char word[15] = "";

    // With no word after the program's path there is no file to use.
    if (argc > 1) fp = fopen_or_exit(argv[1], "w");
    printf("\nNo. of arguments in Command line = %d\n\n", argc);
    for (i = 2; i < argc; i++)
        fprintf(fp, "%s ", argv[i]);
    if (argc > 1) fclose(fp);

    printf("Contents of %s file\n\n", argv[1]);
    if (argc > 1) fp = fopen_or_exit(argv[1], "r");
    for (i = 2; i < argc; i++) {
        fscanf(fp, "%s" C16_REST_OF_WORD, word);  // a longer word is cut to 14
        printf("%s ", word);
    }
    if (argc > 1) fclose(fp);
    printf("\n\n");

    for (i = 0; i < argc; i++)
        printf("%*s \n", i * 5, argv[i]);
    getch();
}
