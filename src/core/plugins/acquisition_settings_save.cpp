/*
 * Writes what the acquisition settings dialog edited. It writes the download settings file first,
 * then the program settings file's proxy section, then the password into the SecretStore, then the
 * search priority list. The first file that fails to save stops the sequence with an error naming
 * the file, and files written earlier stay written. A keyring failure is only a warning, and the
 * priority list is still written. IniFile objects are filled in memory and saved once per file.
 */
#include "plugins/acquisition_settings_save.h"

#include "collection/comma_text.h"
#include "io/file_error.h"
#include "settings/ini_file.h"
#include "settings/line_file.h"

#include <QFile>

namespace quillery {
namespace {

const QString kSaveFailed = QStringLiteral("設定を保存できませんでした。");

// Turns a failed write into an error message naming the file and the reason; the result is passed
// through for chaining.
bool reportIfFailed(const WriteResult& result, const QString& path, UserMessages& messages)
{
    if (!result)
        messages.error(fileFailureMessage(kSaveFailed, path, result.error));
    return bool(result);
}

void writePluginSection(IniFile& ini, QStringView section, const TDLLSet& plugin)
{
    ini.writeString(section, u"SName", plugin.ShowName);
    ini.writeString(section, u"FName", plugin.FuncName);
    ini.writeString(section, u"File", plugin.FilePath);
}

bool saveItemDownload(const AcquisitionChoices& choices, const QString& path, UserMessages& messages)
{
    IniFile ini(path);
    // An unset choice leaves that section's existing keys untouched.
    if (choices.addIsbn)
        writePluginSection(ini, u"AddISBN", *choices.addIsbn);
    if (choices.packageSearch)
        writePluginSection(ini, u"PackageSearch", *choices.packageSearch);
    // Permissions are stored under keys "0" up to kFetchableEntryItems - 1 in the sDownload
    // section.
    for (int row = 0; row < kFetchableEntryItems; ++row)
        ini.writeBool(u"sDownload", QString::number(row), choices.permissions[size_t(row)]);
    return reportIfFailed(ini.save(), path, messages);
}

bool saveProxy(const ProxySet& proxy, const QString& path, UserMessages& messages)
{
    IniFile ini(path);
    ini.writeBool(u"Proxy", u"Proxy", proxy.Proxy);
    ini.writeString(u"Proxy", u"Address", proxy.Address);
    ini.writeString(u"Proxy", u"Port", proxy.Port);
    ini.writeString(u"Proxy", u"User", proxy.User);
    // An old encoded password would outlive the one now in the keyring.
    ini.removeKey(u"Proxy", u"Pass");
    ini.writeBool(u"Proxy", u"Local", proxy.Local);
    return reportIfFailed(ini.save(), path, messages);
}

}  // namespace

bool SaveSearchPriorityList(const QList<TDLLSet>& list, const QString& path, UserMessages& messages)
{
    if (list.isEmpty()) {
        QFile file(path);
        // An absent file already counts as an empty list, so only a failed removal is an error.
        if (!file.exists() || file.remove())
            return true;
        messages.error(fileFailureMessage(kSaveFailed, path, fileErrorReason(file)));
        return false;
    }
    QStringList lines;
    for (const TDLLSet& plugin : list) {
        QString line;
        appendCommaTextField(line, plugin.ShowName);
        line += u',';
        appendCommaTextField(line, plugin.FuncName);
        line += u',';
        appendCommaTextField(line, plugin.FilePath);
        lines.append(line);
    }
    // Each plug-in becomes one comma-text line with three fields, in list order, so the saved
    // order is the search order.
    return reportIfFailed(writeLineFile(path, lines), path, messages);
}

TDLLSet priorityListMarker()
{
    TDLLSet marker;
    marker.ShowName = QString::fromUtf16(kUsePriorityListMarker);
    return marker;
}

bool SaveAcquisitionSettings(const AcquisitionChoices& choices, const AcquisitionFiles& files, SecretStore& secrets,
                             UserMessages& messages, bool* passwordStored)
{
    // The short-circuit keeps the proxy section unwritten when the download settings failed.
    if (!saveItemDownload(choices, files.itemDownloadIni, messages)
        || !saveProxy(choices.proxy, files.programSettingsIni, messages))
        return false;
    QString error;
    // Written even when empty, which clears a previously stored password.
    const bool stored = secrets.write(proxyPasswordKey(), choices.proxy.Pass, &error);
    // Clearing a password nobody uses is no news when the keyring is away.
    if (!stored && !choices.proxy.Pass.isEmpty())
        messages.warning(QStringLiteral("プロキシのパスワードをキーリングに保存できませんでした。このまま使えるのは終了するまでです。\r\n%1")
                             .arg(error));
    if (passwordStored)
        *passwordStored = stored;
    // The return value reflects only the file writes. A refused password shows up in
    // *passwordStored, not in the result.
    return SaveSearchPriorityList(choices.priorityList, files.downloadDllDat, messages);
}

}  // namespace quillery
