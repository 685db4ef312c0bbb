#pragma once
// The registered data folders (DirList.dat in the program folder) and the
// current one (program-wide Setting.ini, section "Data"). Paths are kept as
// the user typed them and resolved against the program folder on every use,
// so a collection stored relative moves with the program.

#include "app/user_messages.h"
#include "io/atomic_file.h"
#include "settings/program_paths.h"

#include <QList>
#include <QString>
#include <optional>

namespace quillery {

struct DataFolderEntry {
    QString name;
    QString path;  // as stored: absolute or relative to the program folder
    int number = 0;  // line position in DirList.dat
};

struct DataFolder {
    QString name;
    QString path;    // as stored
    QString folder;  // resolved, ending with "/"
};

// One entry per line of DirList.dat; empty when the file is missing.
QList<DataFolderEntry> ReadDataFolderList(const QString& dirListPath);

// "Default" at the program folder + "data/".
DataFolder defaultDataFolder(const ProgramPaths& paths);

// True for "/..." and for a Windows path with a drive (":\" or ":/").
bool isAbsoluteDataFolderPath(QStringView path);

// The folder a stored path names: "\" is read as "/", a relative path lies
// below the program folder; the result ends with "/".
QString resolveDataFolderPath(const QString& programFolder, const QString& path);

// The current data folder at start: the stored one when folders are
// registered, else the default. A stored folder that no longer exists is
// reported and replaced by the default, which is then stored.
DataFolder ChooseStartFolder(const ProgramPaths& paths, const QList<DataFolderEntry>& list,
                             UserMessages& messages);

// Remembers the current folder in the program-wide settings at once.
WriteResult storeCurrentDataFolder(const QString& programSettingsPath, const QString& name, const QString& path);

// The DirList.dat line for an entry: both fields in double quotes. Nothing
// when the name or path holds a double quote or a line break, which this
// line form cannot carry.
std::optional<QString> dataFolderListLine(const QString& name, const QString& path);

// Appends an entry to DirList.dat; refused (nothing written) when the line
// form cannot hold it.
WriteResult appendDataFolderEntry(const QString& dirListPath, const QString& name, const QString& path);

}  // namespace quillery
