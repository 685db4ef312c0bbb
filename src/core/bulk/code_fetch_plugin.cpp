#include "bulk/code_fetch_plugin.h"

#include "settings/ini_file.h"

namespace quillery {

QString companionSettingsPath(const QString& pluginFolder, const QString& filePath)
{
    // Settings carried over from Windows name the plug-in "x.dll"; ours are
    // "x.so". Either way the extension gives way to ".ini".
    const qsizetype dot = filePath.lastIndexOf(u'.');
    const QString stem = dot > 0 ? filePath.left(dot) : filePath;
    return pluginFolder + stem + QStringLiteral(".ini");
}

CodeFetchPluginInfo readCodeFetchPluginInfo(const QString& companionPath)
{
    const IniFile ini(companionPath);
    CodeFetchPluginInfo info;
    info.caption1 = ini.readString(u"Name", u"1", info.caption1);
    info.caption2 = ini.readString(u"Name", u"2");
    info.caption3 = ini.readString(u"Name", u"3");
    info.newReleases = ini.readBool(u"Option", u"NewVolume", false);
    return info;
}

}  // namespace quillery
