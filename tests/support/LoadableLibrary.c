/* A library the platform tests load themselves, so it is mapped by nothing else in the process: code,
   a large table of constants, and a table of pointers the loader relocates. */
#include <stddef.h>

#define COINWICK_TABLE_WORDS (256 * 1024 / sizeof(unsigned))

static const unsigned table[COINWICK_TABLE_WORDS] = {1, 2, 3, [COINWICK_TABLE_WORDS - 1] = 7};

/* Four pages of pointers: the loader writes every one, so whole pages of it are relocated data. */
#define COINWICK_NAMES 2048
static const char* const names[COINWICK_NAMES] = {[0 ... COINWICK_NAMES - 1] = "giving"};

/* Reads every page of the table: 13 with the table above. */
unsigned coinwick_loadable_sum(void) {
    unsigned sum = 0;
    for (size_t i = 0; i < COINWICK_TABLE_WORDS; ++i) sum += table[i];
    return sum;
}

const char* coinwick_loadable_name(int i) {
    return i >= 0 && i < COINWICK_NAMES ? names[i] : NULL;
}
