// two_digit_check's dialogue in plain C with the host's stdio: the baseline.
#include <cstdio>

int main()
{
    int number = 0;
    std::printf("Enter an integer number\r\n");
    std::scanf("%d", &number);
    if (number < 100)
        std::printf("Your number is smaller than 100\r\n\r\n");
    else
        std::printf("Your number contains more than two digits\r\n");
}
