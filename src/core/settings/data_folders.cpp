/*
 * Reads and writes the list of registered data folders and the current folder setting, and
 * resolves stored paths into folders. At start ChooseStartFolder uses the default folder unless
 * folders are registered; otherwise it reads the stored name and path from the program settings.
 * When the stored folder is missing, it reports this and writes the default back. New list lines
 * are built by dataFolderListLine, which refuses text that the quoted line form cannot hold, so
 * appendDataFolderEntry writes nothing for such input.
 */
#include "settings/data_folders.h"

#include "collection/comma_text.h"
#include "settings/ini_file.h"
#include "settings/line_file.h"

#include <QDir>
#include <QFileInfo>

namespace quillery {
namespace {

const QString kDataSection = QStringLiteral("Data");
const QString kNameKey = QStringLiteral("Name");
const QString kDirKey = QStringLiteral("Dir");

QString missingFolderMessage(const QString& folder)
{
    return u'"' + folder + u'"' + QStringLiteral("\r\n") + QStringLiteral("のフォルダが見つかりませんでした。")
         + QStringLiteral("初期値のフォルダを表示します。");
}

DataFolder storedDataFolder(const ProgramPaths& paths, const DataFolder& fallback)
{
    // A missing settings file or key gives the fallback's name and path.
    const IniFile settings(paths.programSettings);
    DataFolder stored;
    stored.name = settings.readString(kDataSection, kNameKey, fallback.name);
    stored.path = settings.readString(kDataSection, kDirKey, fallback.path);
    stored.folder = resolveDataFolderPath(paths.programFolder, stored.path);
    return stored;
}

}  // namespace

QList<DataFolderEntry> ReadDataFolderList(const QString& dirListPath)
{
    QList<DataFolderEntry> entries;
    const QStringList lines = readLineFile(dirListPath);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QStringList fields = splitCommaText(lines[n]);
        // A line with fewer than two fields gives empty strings for the missing ones; the number
        // is the zero-based position of the line in the file.
        entries.append({fields.value(0), fields.value(1), int(n)});
    }
    return entries;
}

DataFolder defaultDataFolder(const ProgramPaths& paths)
{
    // The program folder is joined directly to "data/", so it is expected to end with a separator.
    const QString folder = paths.programFolder + QStringLiteral("data/");
    return {QStringLiteral("Default"), folder, folder};
}

bool isAbsoluteDataFolderPath(QStringView path)
{
    // Examples: "C:\books", "C:/books" and "/home/x" count as absolute; "books" and "..\books" do
    // not.
    return path.startsWith(u'/') || path.startsWith(u'\\') || path.contains(u":\\") || path.contains(u":/");
}

QString resolveDataFolderPath(const QString& programFolder, const QString& path)
{
    QString unified = path;
    unified.replace(u'\\', u'/');
    if (!isAbsoluteDataFolderPath(unified))
        unified = withTrailingSlash(programFolder) + unified;
    // cleanPath folds "." and ".." and doubled slashes: program folder "/opt/q/" with path
    // "../books" gives "/opt/books/".
    return withTrailingSlash(QDir::cleanPath(unified));
}

DataFolder ChooseStartFolder(const ProgramPaths& paths, const QList<DataFolderEntry>& list, UserMessages& messages)
{
    const DataFolder fallback = defaultDataFolder(paths);
    // Without registered folders the default is used whatever the settings
    // remember.
    if (list.isEmpty() || !QFileInfo::exists(paths.dataFolderList))
        return fallback;
    const DataFolder chosen = storedDataFolder(paths, fallback);
    // The default folder is created by the load when missing: nothing to
    // report when it is the one chosen.
    if (QFileInfo(chosen.folder).isDir() || chosen.folder == fallback.folder)
        return chosen;
    messages.information(missingFolderMessage(chosen.folder));
    // The default is written back so that the next start does not report the same missing folder
    // again.
    const WriteResult stored = storeCurrentDataFolder(paths.programSettings, fallback.name, fallback.path);
    if (!stored)
        messages.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(paths.programSettings, stored.error));
    return fallback;
}

WriteResult storeCurrentDataFolder(const QString& programSettingsPath, const QString& name, const QString& path)
{
    IniFile settings(programSettingsPath);
    settings.writeString(kDataSection, kNameKey, name);
    settings.writeString(kDataSection, kDirKey, path);
    return settings.save();
}

std::optional<QString> dataFolderListLine(const QString& name, const QString& path)
{
    // Quotes and line breaks are refused rather than escaped; commas are allowed inside the
    // quotes.
    for (const QString& field : {name, path})
        if (field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n'))
            return std::nullopt;
    // Name "Books" with path "data2" gives the line "Books","data2".
    return u'"' + name + QStringLiteral("\",\"") + path + u'"';
}

WriteResult appendDataFolderEntry(const QString& dirListPath, const QString& name, const QString& path)
{
    const std::optional<QString> line = dataFolderListLine(name, path);
    // The refusal comes back as an ordinary failed WriteResult, so callers report it the same way
    // as a write error.
    if (!line)
        return {false, QStringLiteral("データ名と保存場所には「\"」と改行を使えません。")};
    return AppendLine(dirListPath, *line);
}

}  // namespace quillery
