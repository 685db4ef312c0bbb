/*
 * Builds the default priority list from the installed plug-ins and writes it only into a data
 * folder that has none of its three files.
 */
#include "plugins/default_priority_list.h"

#include "plugins/acquisition_settings_save.h"

#include <QFileInfo>

namespace quillery {

QList<TDLLSet> defaultSearchPriorityList(const PluginRegistry& installed)
{
    QList<TDLLSet> list;
    for (const char16_t* file : kDefaultPriorityFiles) {
        // Registry entries are numbered from 1; the first entry with this file name and Start "3"
        // joins, so each file appears at most once and the order follows kDefaultPriorityFiles,
        // not the registry.
        for (int i = 1; i <= installed.count(); ++i) {
            const TDLLSet& plugin = installed.entry(i);
            if (plugin.FilePath == QStringView(file) && plugin.Start == u"3") {
                list.append(plugin);
                break;
            }
        }
    }
    return list;
}

bool isNewDataFolder(const DataFolderPaths& folder)
{
    return !QFileInfo::exists(folder.collection) && !QFileInfo::exists(folder.itemDownload)
           && !QFileInfo::exists(folder.pluginOrder);
}

bool seedSearchPriorityList(const DataFolderPaths& folder, const PluginRegistry& installed, UserMessages& messages)
{
    if (!isNewDataFolder(folder))
        return true;
    return SaveSearchPriorityList(defaultSearchPriorityList(installed), folder.pluginOrder, messages);
}

}  // namespace quillery
