// Code lookup in Google Books: for foreign books and for what the Japanese
// catalogues lack. An API key in the companion file is optional.

#include "googlebooks_record.h"
#include "plugin_support.h"
#include "quillery/plugin.h"
#include "settings/ini_file.h"

#include <QFile>
#include <QUrl>

using namespace quillery;
using namespace quillery::plugins;

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char*, char* worker, char* name, char* author, char* version, char* kind,
                                        unsigned short size)
{
    fillPluginInfo({"DownlaodFunc", "ISBN検索 Google Books", "Quillery", "1.0", "3"}, worker, name, author, version,
                   kind, size);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char*, const char* exchangeFile, const char* argument)
{
    const QString exchange = QFile::decodeName(exchangeFile);
    // The host's check normalises the code and takes it off the bulk list.
    const char* checked = ISBNChkFunc(argument);
    const QString isbn = checked ? QString::fromUtf8(checked) : QString();
    if (isbn13Of(isbn).isEmpty()) {
        writeExchangeLines(exchange, {});
        return;
    }
    const void* self = reinterpret_cast<const void*>(&funcGetInfo);
    const QString base = serviceBaseUrl(self, QStringLiteral("https://www.googleapis.com"));
    QString address = base + QStringLiteral("/books/v1/volumes?q=isbn:") + isbn;
    // The key is a secret: it goes into the request and nowhere else.
    const QString key = IniFile(companionIniPath(self)).readString(u"Service", u"ApiKey").trimmed();
    if (!key.isEmpty())
        address += QStringLiteral("&key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
    const auto answer = fetchThroughHost(exchange, address);
    const auto line = answer ? googleBooksRecordLine(*answer, isbn) : std::nullopt;
    writeExchangeLines(exchange, line ? QStringList{*line} : QStringList{});
}
