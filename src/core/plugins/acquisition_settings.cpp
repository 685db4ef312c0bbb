/*
 * Reads the acquisition settings from the download and program settings files: the AddISBN and
 * PackageSearch plug-in sections, the proxy settings, and the clamped pause and timeout values. It
 * also reads the search priority list file. Every plug-in file name passes checkedPluginFileName,
 * and a refused one is reported through UserMessages. A proxy password still stored Base64-encoded
 * in the program settings file is decoded and moved into the SecretStore. The key is removed from
 * the file only after the keyring took it. Otherwise the password is read from the keyring, and
 * only when a proxy with a user is set.
 */
#include "plugins/acquisition_settings.h"

#include "collection/comma_text.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "plugins/plugin_file_name.h"
#include "settings/ini_file.h"

#include <algorithm>

namespace quillery {
namespace {

// The standard Base64 alphabet; a character's index is its six-bit value.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Linear search; -1 for any character outside the alphabet, which the decoder skips.
int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    for (int i = 0; i < 64; ++i)
        if (kBase64Alphabet[i] == u)
            return i;
    return -1;
}

// A plug-in file name read from a settings file, or empty with a report when
// it is not a bare name inside the plug-in folder.
QString checkedFileName(const QString& stored, const QString& settingsFile, UserMessages& messages)
{
    const PluginFileName file = checkedPluginFileName(stored);
    if (!file.reason.isEmpty())
        messages.error(refusedPluginNameMessage(settingsFile, stored, file.reason));
    return file.name;
}

TDLLSet readPluginSection(const IniFile& ini, QStringView section, const QString& defaultName,
                          const QString& defaultFile, UserMessages& messages)
{
    TDLLSet plugin;
    plugin.ShowName = ini.readString(section, u"SName", defaultName);
    // FName falls back to the shipped worker name when the key is missing.
    plugin.FuncName = ini.readString(section, u"FName", QString::fromUtf16(kDefaultWorkerName));
    plugin.FilePath = checkedFileName(ini.readString(section, u"File", defaultFile), ini.path(), messages);
    return plugin;
}

QString readProxyPassword(const QString& programSettingsIni, IniFile& ini, const ProxySet& proxy,
                          SecretStore& secrets, UserMessages& messages)
{
    // A non-empty Pass key means the password still lives in the file and must be migrated.
    const QString stored = ini.readString(u"Proxy", u"Pass");
    QString error;
    if (!stored.isEmpty()) {
        const QString password = decodeStoredPassword(stored);
        // The keyring is written before the key is removed, so a failed write never loses the
        // password; it stays in the file and is used from there.
        if (!secrets.write(proxyPasswordKey(), password, &error)) {
            messages.warning(QStringLiteral("プロキシのパスワードをキーリングに移せませんでした。設定ファイルに残したまま使います。\r\n%1\r\n%2")
                                 .arg(programSettingsIni, error));
            return password;
        }
        ini.removeKey(u"Proxy", u"Pass");
        // The password is already in the keyring here, so a failed save only leaves the old copy
        // in the file; it is warned about, not treated as an error.
        if (const WriteResult saved = ini.save(); !saved)
            messages.warning(QStringLiteral("プロキシのパスワードを設定ファイルから消せませんでした。\r\n%1\r\n%2")
                                 .arg(programSettingsIni, saved.error));
        return password;
    }
    // The keyring is asked only when a password can matter.
    if (!proxy.Proxy || proxy.User.isEmpty())
        return {};
    return secrets.read(proxyPasswordKey(), &error).value_or(QString());
}

}  // namespace

QString stripPluginFolder(QStringView storedPath)
{
    // Both separators are searched, and the earlier match is used. Example: "C:\App\DLL\ndl.so"
    // cuts after "\DLL\" (5 characters), giving "ndl.so". A path with neither separator is
    // returned unchanged.
    const qsizetype back = storedPath.indexOf(u"\\DLL\\");
    const qsizetype slash = storedPath.indexOf(u"/DLL/");
    qsizetype at = back;
    if (at < 0 || (slash >= 0 && slash < at))
        at = slash;
    return at < 0 ? storedPath.toString() : storedPath.mid(at + 5).toString();
}

QString decodeStoredPassword(QStringView stored)
{
    QString out;
    quint32 bits = 0;
    int count = 0;
    for (const QChar c : stored) {
        if (c == u'=')
            break;
        const int value = base64Value(c);
        if (value < 0)
            continue;
        // Each character adds six bits. Once eight or more are pending, the top eight become one
        // character and the rest stay for the next round. Bits above those are dropped by the 0xFF
        // mask.
        bits = (bits << 6) | quint32(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.append(QChar(char16_t((bits >> count) & 0xFF)));
        }
    }
    return out;
}

QString encodeStoredPassword(QStringView password)
{
    QByteArray bytes;
    // Only the low byte of each character is kept, matching the one-byte-per-character form the
    // decoder reads.
    for (const QChar c : password)
        bytes.append(char(c.unicode() & 0xFF));
    return QString::fromLatin1(bytes.toBase64());
}

AcquisitionSettings LoadAcquisitionSettings(const QString& itemDownloadIni, const QString& programSettingsIni,
                                            SecretStore& secrets, UserMessages& messages)
{
    AcquisitionSettings s;
    // Only read; the program settings file below is not const because the password move may
    // rewrite it.
    const IniFile download(itemDownloadIni);
    s.addIsbn = readPluginSection(download, u"AddISBN", QString::fromUtf16(kDefaultKeywordPluginName),
                                  QString::fromUtf16(kDefaultKeywordPluginFile), messages);
    s.packageSearch = readPluginSection(download, u"PackageSearch", QString::fromUtf16(kDefaultLookupPluginName),
                                        QString::fromUtf16(kDefaultLookupPluginFile), messages);

    IniFile program(programSettingsIni);
    s.proxy.Proxy = program.readBool(u"Proxy", u"Proxy", false);
    s.proxy.Address = program.readString(u"Proxy", u"Address");
    s.proxy.Port = program.readString(u"Proxy", u"Port");
    s.proxy.User = program.readString(u"Proxy", u"User");
    s.proxy.Local = program.readBool(u"Proxy", u"Local", false);
    s.proxy.Pass = readProxyPassword(programSettingsIni, program, s.proxy, secrets, messages);
    // Out-of-range values are clamped, not refused. For example, a RequestPause of -5 becomes 0.
    s.requestPauseMs = std::clamp(program.readInteger(u"Download", u"RequestPause", kDefaultRequestPauseMs), 0,
                                  kMostRequestPauseMs);
    s.requestTimeoutMs = std::clamp(program.readInteger(u"Download", u"TimeOut", kHttpTimeoutMs), kLeastHttpTimeoutMs,
                                    kMostHttpTimeoutMs);
    return s;
}

QList<TDLLSet> LoadSearchPriorityList(const QString& downloadDllDat, UserMessages& messages)
{
    QList<TDLLSet> list;
    bool exists = false;
    // A missing file gives an empty list without any message.
    const QByteArray bytes = readWholeFile(downloadDllDat, &exists);
    if (!exists)
        return list;
    const QString text = decodeText(bytes);
    for (const QStringView line : splitLines(text)) {
        const QStringList fields = splitCommaText(line);
        // Lines with no fields at all are skipped; missing trailing fields read as empty strings
        // through value().
        if (fields.isEmpty())
            continue;
        TDLLSet plugin;
        plugin.ShowName = fields.value(0);
        plugin.FuncName = fields.value(1);
        const PluginFileName file = checkedPluginFileName(fields.value(2));
        // A refused name leaves the plug-in out; the others keep their order.
        if (!file.reason.isEmpty()) {
            messages.error(refusedPluginNameMessage(downloadDllDat, fields.value(2), file.reason));
            continue;
        }
        plugin.FilePath = file.name;
        list.append(plugin);
    }
    return list;
}

}  // namespace quillery
