/* A shared object that is no plug-in: it has no funcGetInfo. */
#include "quillery/plugin.h"

QUILLERY_PLUGIN_EXPORT int NotAPlugin(void)
{
    return 1;
}
