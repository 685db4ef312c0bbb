#pragma once
// What the code-fetch plug-in says about itself in its companion settings
// file (the plug-in's file name with its extension replaced by ".ini", in
// the plug-in folder): the captions of the three keyword fields and whether
// it serves the new-release search.

#include <QString>

namespace quillery {

struct CodeFetchPluginInfo {
    QString caption1 = QStringLiteral("タイトル");
    QString caption2;
    QString caption3;
    bool newReleases = false;
};

// The companion file of `filePath` (a name in the plug-in folder).
QString companionSettingsPath(const QString& pluginFolder, const QString& filePath);

// A missing file or key keeps the defaults.
CodeFetchPluginInfo readCodeFetchPluginInfo(const QString& companionPath);

}  // namespace quillery
