/* A minimal Quillery plug-in: a menu command that writes the list of the
 * installed plug-ins to "plugins.txt" in the current data folder, showing
 * the wait window while it works. It needs nothing but quillery/plugin.h.
 *
 *   cc -shared -fPIC -I<quillery>/include hello_plugin.c -o DLL/hello.so
 */
#include "quillery/plugin.h"

#include <stdio.h>
#include <string.h>

static void put(char* buffer, const char* text, unsigned short size)
{
    strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char* unused, char* worker, char* name, char* author, char* version,
                                        char* kind, unsigned short size)
{
    (void)unused;
    put(worker, "HelloWorker", size);
    put(name, "プラグイン一覧を書き出す", size);
    put(author, "Example", size);
    put(version, "1.0", size);
    put(kind, "0", size); /* a menu command */
}

QUILLERY_PLUGIN_EXPORT void HelloWorker(const char* dataFolder, const char* exchangeFile, const char* argument)
{
    (void)exchangeFile;
    (void)argument;
    char path[4096];
    snprintf(path, sizeof path, "%splugins.txt", dataFolder);
    WaitWindowView("プラグイン一覧");
    PluginListFunc(path);
    WaitBarView(1, 1);
    WaitWindowClose();
}
