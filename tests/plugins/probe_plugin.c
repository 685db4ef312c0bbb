/* A plug-in for the tests, written against the SDK header alone. Built
 * several times with different descriptions (see CMakeLists.txt). Each run of
 * its worker appends "name|argument" to runs.log in the data folder. An
 * argument of several lines asks it to call host services, one per line,
 * and to write what each returned to the exchange file:
 *   isbn CODE | jan CODE | asin CODE   the code check's text or "(null)"
 *   connect URL                        "1" or "0"
 *   head URL                           the 255-byte head, or "untouched"
 *   get FILE URL | binary FILE URL     the download services ("1"/"0")
 *   list FILE | euc FILE | acquire FILE | import FILE | export SRC DST
 *   select FILE | shop TEXT | refresh
 *   wait CAPTION | bar CUR MAX | close
 * Run with an empty argument (from the menu or at start-up) it takes the
 * requests from commands.txt in the data folder, when there is one.
 */
#include "quillery/plugin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef PROBE_KIND
#define PROBE_KIND "0"
#endif
#ifndef PROBE_NAME
#define PROBE_NAME "probe"
#endif
#ifndef PROBE_WORKER
#define PROBE_WORKER ProbeWorker
#endif
#define PROBE_STR2(x) #x
#define PROBE_STR(x) PROBE_STR2(x)

static void copy_text(char* buffer, const char* text, unsigned short size)
{
    strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char* b1, char* b2, char* b3, char* b4, char* b5, char* b6,
                                        unsigned short size)
{
    (void)b1;
    copy_text(b2, PROBE_STR(PROBE_WORKER), size);
    copy_text(b3, PROBE_NAME, size);
    copy_text(b4, "Quillery tests", size);
    copy_text(b5, "1.2", size);
    copy_text(b6, PROBE_KIND, size);
}

static void log_run(const char* dataFolder, const char* argument)
{
    char path[4096];
    snprintf(path, sizeof path, "%sruns.log", dataFolder);
    FILE* log = fopen(path, "a");
    if (!log)
        return;
    fprintf(log, "%s|%s\n", PROBE_NAME, argument);
    fclose(log);
}

static void call_service(FILE* out, char* line)
{
    char* verb = strtok(line, " ");
    char* a = strtok(NULL, " ");
    char* b = strtok(NULL, "");
    if (!verb)
        return;
    if (!strcmp(verb, "isbn") || !strcmp(verb, "jan") || !strcmp(verb, "asin")) {
        const char* r = !strcmp(verb, "isbn") ? ISBNChkFunc(a) : !strcmp(verb, "jan") ? JANChkFunc(a) : ASINChkFunc(a);
        fprintf(out, "%s\n", r ? r : "(null)");
    } else if (!strcmp(verb, "connect")) {
        fprintf(out, "%d\n", InternetConnectFunc(a));
    } else if (!strcmp(verb, "head")) {
        char storage[300];
        char* buffer = storage;
        strcpy(storage, "untouched");
        HTTPBDownloadFunc(&buffer, a);
        fprintf(out, "%s\n", storage);
    } else if (!strcmp(verb, "get")) {
        HTTPDownloadFunc(a, b);
        fprintf(out, "done\n");
    } else if (!strcmp(verb, "binary")) {
        fprintf(out, "%d\n", HTTPBinaryDownloadFunc(a, b));
    } else if (!strcmp(verb, "flag")) {
        fprintf(out, "%d\n", HTTPFlagDownloadFunc(a, b, 0x80000000u));
    } else if (!strcmp(verb, "list")) {
        fprintf(out, "%d\n", PluginListFunc(a));
    } else if (!strcmp(verb, "euc")) {
        EucSjisFunc(a);
    } else if (!strcmp(verb, "acquire")) {
        AcquireCDShow(a);
    } else if (!strcmp(verb, "import")) {
        InportFunc(a);
    } else if (!strcmp(verb, "export")) {
        fprintf(out, "%d\n", ExportFunc(a, b));
    } else if (!strcmp(verb, "select")) {
        fprintf(out, "%d\n", SelectExportFunc(a));
    } else if (!strcmp(verb, "shop")) {
        DllMessageAmazonEnd(a);
    } else if (!strcmp(verb, "refresh")) {
        RefreshFunc();
    } else if (!strcmp(verb, "wait")) {
        WaitWindowView(a);
    } else if (!strcmp(verb, "bar")) {
        fprintf(out, "%d\n", WaitBarView(atoi(a), atoi(b)));
    } else if (!strcmp(verb, "close")) {
        WaitWindowClose();
    }
}

/* The requests in commands.txt of the data folder, or NULL. */
static char* read_commands(const char* dataFolder)
{
    char path[4096];
    snprintf(path, sizeof path, "%scommands.txt", dataFolder);
    FILE* in = fopen(path, "r");
    if (!in)
        return NULL;
    char* text = calloc(1, 65536);
    size_t n = fread(text, 1, 65535, in);
    text[n] = '\0';
    fclose(in);
    return text;
}

QUILLERY_PLUGIN_EXPORT void PROBE_WORKER(const char* dataFolder, const char* exchangeFile, const char* argument)
{
    log_run(dataFolder, argument);
    char* request = NULL;
    if (strchr(argument, '\n'))
        request = strdup(argument);
    else if (!*argument)
        request = read_commands(dataFolder);
    if (!request)
        return;
    FILE* out = fopen(exchangeFile, "w");
    if (!out) {
        free(request);
        return;
    }
    char* save = NULL;
    for (char* line = strtok_r(request, "\n", &save); line; line = strtok_r(NULL, "\n", &save))
        call_service(out, line);
    free(request);
    fclose(out);
}
