#pragma once
// The search priority list a data folder starts with: the shipped code
// lookups, openBD first (what the publishers send), then the National Diet
// Library (almost every Japanese book, with readings), then Google Books
// (foreign books and what the others lack). Only plug-ins that are
// installed join it, under their own names.

#include "app/user_messages.h"
#include "plugins/plugin_registry.h"
#include "settings/program_paths.h"

#include <QList>

namespace quillery {

// The file names of the shipped code lookups, in the order of the list.
inline constexpr const char16_t* kDefaultPriorityFiles[] = {u"openbd_lookup.so", u"ndl_lookup.so",
                                                            u"googlebooks_lookup.so"};

// The shipped code lookups among `installed`, in the default order.
QList<TDLLSet> defaultSearchPriorityList(const PluginRegistry& installed);

// A data folder the program never wrote to: no collection file, no
// acquisition settings and no priority list. A list the user emptied in
// the settings dialog leaves its ItemDownload.ini behind, so it stays
// empty.
bool isNewDataFolder(const DataFolderPaths& folder);

// Gives a new data folder the default priority list (DownloadDll.dat); any
// other folder keeps the list it has. False after an error message.
bool seedSearchPriorityList(const DataFolderPaths& folder, const PluginRegistry& installed, UserMessages& messages);

}  // namespace quillery
