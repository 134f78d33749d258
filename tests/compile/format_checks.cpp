// A format whose argument has the wrong type, or whose width or precision is
// beyond 32767, must not compile. Built once with MISTAKE unset (it must
// compile) and once for each MISTAKE, which must fail with the check that its
// `refused` line names, and with no other error.
#include "c16/c16.hpp"
using namespace c16;

int main()
{
    Int i;
    Long l;
    Float f;
    Double d;
    char word[10] = "";
    char c = 0;
    char* p = word;
    printf("%d %ld %f %lf %s %c %u\n", i, l, f, d, word, c, p);
    scanf("%d %ld %f %lf %s %c %3c", &i, &l, &f, &d, word, &c, word);
    printf("%32767d %-032767.32767ld %.32767f %32767.32767s\n", i, l, d, word);  // the largest
    scanf("%32767d %*32767s %32767[a-z]", &i, word);
#if MISTAKE == 1
    // refused: printf_argument_does_not_match_its_conversion
    printf("%d\n", l);  // a long for %d
#elif MISTAKE == 2
    // refused: printf_argument_does_not_match_its_conversion
    printf("%s\n", i);  // an int for %s
#elif MISTAKE == 3
    // refused: printf_argument_does_not_match_its_conversion
    printf("%f\n", i);  // an int for %f
#elif MISTAKE == 4
    // refused: printf_has_too_few_arguments
    printf("%d %d\n", i);  // too few arguments
#elif MISTAKE == 5
    // refused: printf_has_too_many_arguments
    printf("%d\n", i, i);  // too many arguments
#elif MISTAKE == 6
    // refused: printf_format_has_an_unknown_conversion
    printf("%x\n", i);  // a conversion the machine does not have
#elif MISTAKE == 7
    // refused: scanf_destination_does_not_match_its_conversion
    scanf("%d", &f);  // a float for %d
#elif MISTAKE == 8
    // refused: scanf_destination_does_not_match_its_conversion
    scanf("%f", &d);  // a double for %f (it needs %lf)
#elif MISTAKE == 9
    // refused: scanf_destination_does_not_match_its_conversion
    scanf("%s", p);  // a string into a pointer of unknown size
#elif MISTAKE == 10
    // refused: scanf_destination_does_not_match_its_conversion
    scanf("%d", i);  // the value, not its address
#elif MISTAKE == 11
    // refused: printf_width_or_precision_is_beyond_32767
    printf("%32768d\n", i);  // a width beyond 32767
#elif MISTAKE == 12
    // refused: printf_width_or_precision_is_beyond_32767
    printf("%.32768s\n", word);  // a precision beyond 32767
#elif MISTAKE == 13
    // refused: printf_width_or_precision_is_beyond_32767
    printf("%4294967301d\n", i);  // a width beyond 32 bits
#elif MISTAKE == 14
    // refused: printf_width_or_precision_is_beyond_32767
    printf("%-0.4294967298f\n", d);  // a precision beyond 32 bits
#elif MISTAKE == 15
    // refused: scanf_width_is_beyond_32767
    scanf("%32768s", word);  // a field width beyond 32767
#elif MISTAKE == 16
    // refused: scanf_width_is_beyond_32767
    scanf("%*4294967297d");  // a field width beyond 32 bits
#endif
}
