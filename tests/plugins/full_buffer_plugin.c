/* Fills every description buffer to the last byte the host allows. */
#include "quillery/plugin.h"

#include <string.h>

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char* b1, char* b2, char* b3, char* b4, char* b5, char* b6,
                                        unsigned short size)
{
    char* buffers[] = {b1, b2, b3, b4, b5, b6};
    for (int i = 0; i < 6; ++i) {
        memset(buffers[i], 'a' + i, size - 1);
        buffers[i][size - 1] = '\0';
    }
}
