/* A code-lookup plug-in for the tests, written against the SDK header alone
 * and built under several names (see CMakeLists.txt). Each run appends
 * "name|code" to runs.log in the data folder, then:
 *   - while NAME.hold exists in the data folder, waits (up to 10 s), so a
 *     test can act while the plug-in is running;
 *   - when NAME.calls exists, calls the host services it names, one per
 *     line: "refresh" (RefreshFunc) or "import PATH" (InportFunc);
 *   - when NAME-CODE.rec (this run's code) or else NAME.rec exists, copies it
 *     to the exchange file as what it found (otherwise it writes nothing:
 *     nothing found).
 */
#include "quillery/plugin.h"

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#ifndef RECORD_NAME
#define RECORD_NAME "record"
#endif

static void copy_text(char* buffer, const char* text, unsigned short size)
{
    snprintf(buffer, size, "%s", text);
}

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char* b1, char* worker, char* name, char* author, char* version, char* kind,
                                        unsigned short size)
{
    (void)b1;
    copy_text(worker, "DownlaodFunc", size);
    copy_text(name, RECORD_NAME, size);
    copy_text(author, "Quillery tests", size);
    copy_text(version, "1.0", size);
    copy_text(kind, "3", size);
}

static void data_file(char* path, size_t size, const char* dataFolder, const char* suffix)
{
    snprintf(path, size, "%s%s%s", dataFolder, RECORD_NAME, suffix);
}

static int exists(const char* path)
{
    return access(path, F_OK) == 0;
}

static void call_services(const char* dataFolder)
{
    char path[4096];
    data_file(path, sizeof path, dataFolder, ".calls");
    FILE* calls = fopen(path, "r");
    if (!calls)
        return;
    char line[4096];
    while (fgets(line, sizeof line, calls)) {
        line[strcspn(line, "\r\n")] = '\0';
        if (!strcmp(line, "refresh"))
            RefreshFunc();
        else if (!strncmp(line, "import ", 7))
            InportFunc(line + 7);
    }
    fclose(calls);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char* dataFolder, const char* exchangeFile, const char* argument)
{
    char path[4096];
    snprintf(path, sizeof path, "%sruns.log", dataFolder);
    FILE* log = fopen(path, "a");
    if (log) {
        fprintf(log, "%s|%s\n", RECORD_NAME, argument);
        fclose(log);
    }

    data_file(path, sizeof path, dataFolder, ".hold");
    for (int waited = 0; exists(path) && waited < 1000; ++waited) {
        const struct timespec tick = {0, 10 * 1000 * 1000};
        nanosleep(&tick, NULL);
    }

    call_services(dataFolder);

    char suffix[256];
    snprintf(suffix, sizeof suffix, "-%s.rec", argument);
    data_file(path, sizeof path, dataFolder, suffix);
    if (!exists(path))
        data_file(path, sizeof path, dataFolder, ".rec");
    FILE* in = fopen(path, "rb");
    if (!in)
        return;
    FILE* out = fopen(exchangeFile, "wb");
    if (out) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
            fwrite(buffer, 1, n, out);
        fclose(out);
    }
    fclose(in);
}
