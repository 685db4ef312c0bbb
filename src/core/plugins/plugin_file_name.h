#pragma once
// A plug-in's file name as the data folder's settings files store it
// (ItemDownload.ini "File=", the third field of DownloadDll.dat). These files
// come with restored archives and carried-over folders, so the name is
// outside input: only a bare file name, which can only name a file inside the
// plug-in folder, is ever loaded. A path that leads anywhere else
// ("../data/x.so", "/tmp/x.so") is refused with its reason, never run.

#include <QString>
#include <QStringView>

namespace quillery {

struct PluginFileName {
    QString name;    // the bare file name; empty when none is named or it was refused
    QString reason;  // why it was refused, for the user; empty when it was not
};

// The stored text with an old full path's part up to "\DLL\" (or "/DLL/")
// removed, when what is left is a bare file name.
PluginFileName checkedPluginFileName(QStringView stored);

// What the user reads about a refused name: the settings file, the name as
// stored and the reason.
QString refusedPluginNameMessage(const QString& settingsFile, QStringView stored, const QString& reason);

}  // namespace quillery
