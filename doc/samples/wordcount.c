/* wordcount: counts the lines, words and characters of its input. */
#include <ctype.h>
#include <stdio.h>

int main(void)
{
    long lines = 0, words = 0, chars = 0;
    int c, inWord = 0;

    while ((c = getchar()) != EOF) {
        ++chars;
        if (c == '\n')
            ++lines;
        if (isspace(c)) {
            inWord = 0;
        } else if (!inWord) {
            inWord = 1;
            ++words;
        }
    }
    printf("%ld %ld %ld\n", lines, words, chars);
    return 0;
}
