#include "plugins/acquisition_settings.h"

#include "collection/comma_text.h"
#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"

#include <algorithm>

namespace quillery {
namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    for (int i = 0; i < 64; ++i)
        if (kBase64Alphabet[i] == u)
            return i;
    return -1;
}

TDLLSet readPluginSection(const IniFile& ini, QStringView section, const QString& defaultName,
                          const QString& defaultFile)
{
    TDLLSet plugin;
    plugin.ShowName = ini.readString(section, u"SName", defaultName);
    plugin.FuncName = ini.readString(section, u"FName", QString::fromUtf16(kDefaultWorkerName));
    plugin.FilePath = stripPluginFolder(ini.readString(section, u"File", defaultFile));
    return plugin;
}

QString readProxyPassword(const QString& programSettingsIni, IniFile& ini, const ProxySet& proxy,
                          SecretStore& secrets, UserMessages& messages)
{
    const QString stored = ini.readString(u"Proxy", u"Pass");
    QString error;
    if (!stored.isEmpty()) {
        const QString password = decodeStoredPassword(stored);
        if (!secrets.write(proxyPasswordKey(), password, &error)) {
            messages.warning(QStringLiteral("プロキシのパスワードをキーリングに移せませんでした。設定ファイルに残したまま使います。\r\n%1\r\n%2")
                                 .arg(programSettingsIni, error));
            return password;
        }
        ini.removeKey(u"Proxy", u"Pass");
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
    for (const QChar c : password)
        bytes.append(char(c.unicode() & 0xFF));
    return QString::fromLatin1(bytes.toBase64());
}

AcquisitionSettings LoadAcquisitionSettings(const QString& itemDownloadIni, const QString& programSettingsIni,
                                            SecretStore& secrets, UserMessages& messages)
{
    AcquisitionSettings s;
    const IniFile download(itemDownloadIni);
    s.addIsbn = readPluginSection(download, u"AddISBN", QString::fromUtf16(kDefaultKeywordPluginName),
                                  QString::fromUtf16(kDefaultKeywordPluginFile));
    s.packageSearch = readPluginSection(download, u"PackageSearch", QString::fromUtf16(kDefaultLookupPluginName),
                                        QString::fromUtf16(kDefaultLookupPluginFile));

    IniFile program(programSettingsIni);
    s.proxy.Proxy = program.readBool(u"Proxy", u"Proxy", false);
    s.proxy.Address = program.readString(u"Proxy", u"Address");
    s.proxy.Port = program.readString(u"Proxy", u"Port");
    s.proxy.User = program.readString(u"Proxy", u"User");
    s.proxy.Local = program.readBool(u"Proxy", u"Local", false);
    s.proxy.Pass = readProxyPassword(programSettingsIni, program, s.proxy, secrets, messages);
    s.requestPauseMs = std::clamp(program.readInteger(u"Download", u"RequestPause", kDefaultRequestPauseMs), 0,
                                  kMostRequestPauseMs);
    s.requestTimeoutMs = std::clamp(program.readInteger(u"Download", u"TimeOut", kHttpTimeoutMs), kLeastHttpTimeoutMs,
                                    kMostHttpTimeoutMs);
    return s;
}

QList<TDLLSet> LoadSearchPriorityList(const QString& downloadDllDat)
{
    QList<TDLLSet> list;
    bool exists = false;
    const QByteArray bytes = readWholeFile(downloadDllDat, &exists);
    if (!exists)
        return list;
    const QString text = decodeText(bytes);
    for (const QStringView line : splitLines(text)) {
        const QStringList fields = splitCommaText(line);
        if (fields.isEmpty())
            continue;
        TDLLSet plugin;
        plugin.ShowName = fields.value(0);
        plugin.FuncName = fields.value(1);
        plugin.FilePath = stripPluginFolder(fields.value(2));
        list.append(plugin);
    }
    return list;
}

}  // namespace quillery
