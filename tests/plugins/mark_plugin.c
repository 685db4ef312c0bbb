/* A library that leaves a mark as soon as it is loaded, before any of its
 * functions is called: a file named after itself with ".loaded" appended.
 * The tests place it where a settings file must not lead the program and
 * check that no mark appears. It is also a working lookup plug-in, so that
 * loading it through a good name shows that the mark works. */
#define _GNU_SOURCE
#include "quillery/plugin.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

__attribute__((constructor)) static void leave_mark(void)
{
    Dl_info self;
    if (!dladdr((void*)&leave_mark, &self) || !self.dli_fname)
        return;
    char path[4096];
    snprintf(path, sizeof path, "%s.loaded", self.dli_fname);
    FILE* mark = fopen(path, "w");
    if (mark)
        fclose(mark);
}

static void copy_text(char* buffer, const char* text, unsigned short size)
{
    strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char* b1, char* b2, char* b3, char* b4, char* b5, char* b6,
                                        unsigned short size)
{
    (void)b1;
    copy_text(b2, "DownlaodFunc", size);
    copy_text(b3, "mark", size);
    copy_text(b4, "Quillery tests", size);
    copy_text(b5, "1.0", size);
    copy_text(b6, "3", size);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char* dataFolder, const char* exchangeFile, const char* argument)
{
    (void)dataFolder;
    (void)exchangeFile;
    (void)argument;
}
