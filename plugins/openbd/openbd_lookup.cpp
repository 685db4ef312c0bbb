// Code lookup in openBD: one product code in, the book's record out.

#include "openbd_record.h"
#include "plugin_support.h"
#include "quillery/plugin.h"

#include <QFile>

using namespace quillery::plugins;

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char*, char* worker, char* name, char* author, char* version, char* kind,
                                        unsigned short size)
{
    fillPluginInfo({"DownlaodFunc", "ISBN検索 openBD 本", "Quillery", "1.0", "3"}, worker, name, author, version, kind, size);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char*, const char* exchangeFile, const char* argument)
{
    const QString exchange = QFile::decodeName(exchangeFile);
    // The host's check normalises the code and takes it off the bulk list.
    const char* checked = ISBNChkFunc(argument);
    if (!checked) {
        writeExchangeLines(exchange, {});
        return;
    }
    const QString isbn = QString::fromUtf8(checked);
    const QString base = serviceBaseUrl(reinterpret_cast<const void*>(&funcGetInfo), QStringLiteral("https://api.openbd.jp"));
    const auto answer = fetchThroughHost(exchange, base + QStringLiteral("/v1/get?isbn=") + isbn);
    const auto entry = answer ? findOpenBdEntry(*answer, isbn) : std::nullopt;
    writeExchangeLines(exchange, entry ? QStringList{openBdRecordLine(*entry)} : QStringList{});
}
