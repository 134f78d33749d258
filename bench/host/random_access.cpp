// random_access's dialogue in plain C with the host's stdio: the baseline.
#include <cstdio>

int main()
{
    FILE* fp = std::fopen("RANDOM.host", "w");
    int c;
    while ((c = std::getchar()) != EOF && c != 26) {
        if (c == '\n') std::putc('\r', fp);
        std::putc(c, fp);
    }
    std::printf("No. of characters entered = %ld\r\n", std::ftell(fp));
    std::fclose(fp);
    fp = std::fopen("RANDOM.host", "r");
    // Visits offsets 0, 5, 10 and so on. A seek beyond the end succeeds, so the getc after it is
    // what ends the loop.
    for (long n = 0;; n += 5) {
        std::fseek(fp, n, SEEK_SET);
        long at = std::ftell(fp);
        int ch = std::getc(fp);
        if (ch == EOF) break;
        std::printf("Position of %c is %ld\r\n", ch, at);
    }
    std::printf("\r\n");
    std::fseek(fp, -1L, SEEK_END);
    // Each read moves one forward, so two back is the preceding byte; after offset 0 the seek
    // fails.
    do
        std::putchar(std::getc(fp));
    while (std::fseek(fp, -2L, SEEK_CUR) == 0);
    std::fclose(fp);
}
