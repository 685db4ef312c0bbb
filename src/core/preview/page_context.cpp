/*
 * Builds a PageContext from the program paths, the data folder and the item names, reading the
 * shop base address from the program settings file.
 */
#include "preview/page_context.h"

#include "preview/shop_link.h"
#include "settings/ini_file.h"

namespace quillery {

PageContext pageContextFor(const ProgramPaths& paths, const QString& dataFolder, const ItemNames& names)
{
    PageContext context;
    context.names = &names;
    context.cover.dataFolder = dataFolder;
    context.cover.imageCacheFolder = paths.imageCacheFolder;
    context.cover.placeholderImage = paths.placeholderImage;
    // Opens the settings file anew on each call.
    context.shopBaseAddress = readShopBaseAddress(IniFile(paths.programSettings));
    return context;
}

}  // namespace quillery
