/*
 * Quillery plug-in SDK: building the record lines a lookup plug-in writes.
 *
 * A lookup plug-in (kind "3", see quillery/plugin.h) answers with volumes in
 * the collection line format: 71 columns of comma text, the value of item n
 * in column n - 1 (column 19, the count, and the last three columns stay
 * empty). Counting columns by hand is how a record ends up with its author
 * in the title column, so build each line from named items instead:
 *
 *   QuilleryRecord record;
 *   quillery_record_init(&record);
 *   quillery_record_set(&record, QUILLERY_ITEM_ISBN, "9784048930659");
 *   quillery_record_set(&record, QUILLERY_ITEM_TITLE, "Clean Architecture");
 *   quillery_record_set(&record, QUILLERY_ITEM_MEMO, "first line\nsecond line");
 *   char* line = quillery_record_line(&record);
 *   const char* lines[] = {line};
 *   quillery_write_exchange_lines(exchangeFile, lines, line ? 1 : 0);
 *   free(line);
 *   quillery_record_clear(&record);
 *
 * Values are UTF-8 texts as the user should read them. The line does the
 * rest: a value with a blank, a comma or a double quote is quoted (the quote
 * doubled); a line break becomes "$$" in the five multi-line items
 * (OTHER_AUTHOR, BASE_NOTE2, MEMO, DETAILS_NOTE2, OTHER_NOTE3) and a blank in
 * every other item. Dates are three items (year "2024", month "05", day "08";
 * "**" for an unknown part). The host checks every line as it arrives and
 * brings author names and readings into the form typed ones take.
 *
 * Header only: include it in one or more C or C++ files; it needs the C
 * library alone (free() the line with the C library's free).
 */
#ifndef QUILLERY_RECORD_BUILDER_H
#define QUILLERY_RECORD_BUILDER_H

#include <stdbool.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The items of a volume by number, as the host and its settings name them. */
enum QuilleryItem {
    QUILLERY_ITEM_ISBN = 1,
    QUILLERY_ITEM_TITLE = 2,
    QUILLERY_ITEM_TITLE_KANA = 3,
    QUILLERY_ITEM_SUB_TITLE = 4,
    QUILLERY_ITEM_VOLUME = 5,
    QUILLERY_ITEM_AUTHOR1 = 6,
    QUILLERY_ITEM_AUTHOR1_KANA = 7,
    QUILLERY_ITEM_AUTHOR2 = 8,
    QUILLERY_ITEM_AUTHOR2_KANA = 9,
    QUILLERY_ITEM_OTHER_AUTHOR = 10,
    QUILLERY_ITEM_KIND_CD = 11,
    QUILLERY_ITEM_KIND = 12,
    QUILLERY_ITEM_PUBLICATION = 13,
    QUILLERY_ITEM_LABELS = 14,
    QUILLERY_ITEM_SERIES = 15,
    QUILLERY_ITEM_SIZE = 16,
    QUILLERY_ITEM_LINK = 17,
    QUILLERY_ITEM_BASE_NOTE1 = 18,
    QUILLERY_ITEM_BASE_NOTE2 = 19,
    QUILLERY_ITEM_COUNT = 20,
    QUILLERY_ITEM_PURACHASE = 21,
    QUILLERY_ITEM_PRICE = 22,
    QUILLERY_ITEM_TAX1 = 23,
    QUILLERY_ITEM_PURCHASE_PRICE = 24,
    QUILLERY_ITEM_TAX2 = 25,
    QUILLERY_ITEM_FIRST_Y = 26,
    QUILLERY_ITEM_FIRST_M = 27,
    QUILLERY_ITEM_FIRST_D = 28,
    QUILLERY_ITEM_EDITION = 29,
    QUILLERY_ITEM_EDITION_Y = 30,
    QUILLERY_ITEM_EDITION_M = 31,
    QUILLERY_ITEM_EDITION_D = 32,
    QUILLERY_ITEM_SCHEDULE_Y = 33,
    QUILLERY_ITEM_SCHEDULE_M = 34,
    QUILLERY_ITEM_SCHEDULE_D = 35,
    QUILLERY_ITEM_PAGE = 36,
    QUILLERY_ITEM_MEMO = 37,
    QUILLERY_ITEM_FRONT_COVER = 38,
    QUILLERY_ITEM_DETAILS_NOTE1 = 39,
    QUILLERY_ITEM_DETAILS_NOTE2 = 40,
    QUILLERY_ITEM_UKNO = 41,
    QUILLERY_ITEM_CAVINET = 42,
    QUILLERY_ITEM_LEND_CAVINET = 43,
    QUILLERY_ITEM_LEND_Y = 44,
    QUILLERY_ITEM_LEND_M = 45,
    QUILLERY_ITEM_LEND_D = 46,
    QUILLERY_ITEM_READ = 47,
    QUILLERY_ITEM_READ_START_Y = 48,
    QUILLERY_ITEM_READ_START_M = 49,
    QUILLERY_ITEM_READ_START_D = 50,
    QUILLERY_ITEM_READ_END_Y = 51,
    QUILLERY_ITEM_READ_END_M = 52,
    QUILLERY_ITEM_READ_END_D = 53,
    QUILLERY_ITEM_DATE1_Y = 54,
    QUILLERY_ITEM_DATE1_M = 55,
    QUILLERY_ITEM_DATE1_D = 56,
    QUILLERY_ITEM_DATE2_Y = 57,
    QUILLERY_ITEM_DATE2_M = 58,
    QUILLERY_ITEM_DATE2_D = 59,
    QUILLERY_ITEM_DATE3_Y = 60,
    QUILLERY_ITEM_DATE3_M = 61,
    QUILLERY_ITEM_DATE3_D = 62,
    QUILLERY_ITEM_DATE4_Y = 63,
    QUILLERY_ITEM_DATE4_M = 64,
    QUILLERY_ITEM_DATE4_D = 65,
    QUILLERY_ITEM_OTHER_NOTE1 = 66,
    QUILLERY_ITEM_OTHER_NOTE2 = 67,
    QUILLERY_ITEM_OTHER_NOTE3 = 68,
};

/* Columns of a record line, and the highest item number. */
#define QUILLERY_LINE_COLUMNS 71
#define QUILLERY_LAST_ITEM 68

/* The value of each item (index = item number); NULL for an empty item. */
typedef struct QuilleryRecord {
    char* values[QUILLERY_LAST_ITEM + 1];
} QuilleryRecord;

static inline void quillery_record_init(QuilleryRecord* record)
{
    memset(record, 0, sizeof *record);
}

/* Frees the values; the record is empty again. */
static inline void quillery_record_clear(QuilleryRecord* record)
{
    for (int item = 0; item <= QUILLERY_LAST_ITEM; ++item)
        free(record->values[item]);
    quillery_record_init(record);
}

/* True for the items a plug-in may set: 1 to 68 except the count (20). */
static inline bool quillery_item_is_settable(int item)
{
    return item >= QUILLERY_ITEM_ISBN && item <= QUILLERY_LAST_ITEM && item != QUILLERY_ITEM_COUNT;
}

static inline bool quillery_item_is_multi_line(int item)
{
    return item == QUILLERY_ITEM_OTHER_AUTHOR || item == QUILLERY_ITEM_BASE_NOTE2 || item == QUILLERY_ITEM_MEMO
        || item == QUILLERY_ITEM_DETAILS_NOTE2 || item == QUILLERY_ITEM_OTHER_NOTE3;
}

/* Sets `item` to a copy of `value` (NULL or "" empties it). False, and the
 * record unchanged, for an item that cannot be set or when memory ran out. */
static inline bool quillery_record_set(QuilleryRecord* record, int item, const char* value)
{
    if (!quillery_item_is_settable(item))
        return false;
    char* copy = NULL;
    if (value && *value) {
        const size_t length = strlen(value);
        copy = (char*)malloc(length + 1);
        if (!copy)
            return false;
        memcpy(copy, value, length + 1);
    }
    free(record->values[item]);
    record->values[item] = copy;
    return true;
}

/* Appends one value as a field of the line at `out`; returns the new end. */
static inline char* quillery_append_field_(char* out, const char* value, bool multiLine)
{
    bool quoted = false;
    for (const char* c = value; *c; ++c)
        if ((unsigned char)*c <= 0x20 || *c == ',' || *c == '"')
            quoted = true;
    if (quoted)
        *out++ = '"';
    for (const char* c = value; *c; ++c) {
        if (*c == '\r' || *c == '\n') {
            if (*c == '\r' && c[1] == '\n')
                ++c;
            if (multiLine) {
                *out++ = '$';
                *out++ = '$';
            } else {
                *out++ = ' ';
            }
            continue;
        }
        if (*c == '"')
            *out++ = '"';
        *out++ = *c;
    }
    if (quoted)
        *out++ = '"';
    return out;
}

/* The record as one line of 71 columns, without a line end, in memory the
 * caller frees with free(); NULL when memory ran out. */
static inline char* quillery_record_line(const QuilleryRecord* record)
{
    size_t size = QUILLERY_LINE_COLUMNS + 1;
    for (int item = 1; item <= QUILLERY_LAST_ITEM; ++item)
        if (record->values[item])
            size += 2 * strlen(record->values[item]) + 2;  /* every byte doubled at most, two quotes */
    char* line = (char*)malloc(size);
    if (!line)
        return NULL;
    char* out = line;
    for (int column = 0; column < QUILLERY_LINE_COLUMNS; ++column) {
        const int item = column + 1;
        if (column > 0)
            *out++ = ',';
        if (item <= QUILLERY_LAST_ITEM && quillery_item_is_settable(item) && record->values[item])
            out = quillery_append_field_(out, record->values[item], quillery_item_is_multi_line(item));
    }
    *out = '\0';
    return line;
}

/* Replaces the exchange file with `count` lines (UTF-8 with a byte-order
 * mark, CR LF after each); no lines deletes it, which the host reads as
 * "nothing found". False when the file could not be written. */
static inline bool quillery_write_exchange_lines(const char* exchangeFile, const char* const* lines, size_t count)
{
    if (count == 0) {
        remove(exchangeFile);
        return true;
    }
    FILE* file = fopen(exchangeFile, "wb");
    if (!file)
        return false;
    bool written = fputs("\xEF\xBB\xBF", file) >= 0;
    for (size_t i = 0; i < count && written; ++i)
        written = fputs(lines[i] ? lines[i] : "", file) >= 0 && fputs("\r\n", file) >= 0;
    return fclose(file) == 0 && written;
}

#ifdef __cplusplus
}
#endif

#endif /* QUILLERY_RECORD_BUILDER_H */
