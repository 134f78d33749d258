// average_until_negative's dialogue in plain C with the host's stdio: the baseline.
#include <cstdio>

int main()
{
    float x = 0, sum = 0, average;
    int m;
    std::printf("This program computes the average of a set of numbers\r\n");
    std::printf("Enter values one after another\r\n");
    std::printf("Enter a NEGATIVE number at the end.\r\n\r\n");
    for (m = 1; m <= 1000; m++) {
        std::scanf("%f", &x);
        if (x < 0) break;
        sum = x + sum;
    }
    // m stands one past the values summed, whether the loop broke off or ran out: three values and
    // then a negative leave m = 4, and 1000 values leave m = 1001.
    average = sum / (m - 1);
    std::printf("\r\nNumber of values = %d\r\n", m - 1);
    std::printf("Sum              = %f\r\n", sum);
    std::printf("Average          = %f\r\n", average);
}
