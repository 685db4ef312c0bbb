// Keyword and new-release search in the National Diet Library catalogue:
// a search request in, the ISBNs of the books found out, one per line.

#include "ndl_request.h"
#include "plugin_support.h"
#include "quillery/plugin.h"

#include <QFile>

using namespace quillery::plugins;

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char*, char* worker, char* name, char* author, char* version, char* kind,
                                        unsigned short size)
{
    fillPluginInfo({"DownlaodFunc", "ISBN取得 NDL 和書", "Quillery", "1.0", "4"}, worker, name, author, version, kind, size);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char*, const char* exchangeFile, const char* argument)
{
    const QString exchange = QFile::decodeName(exchangeFile);
    const NdlRequest request = parseNdlRequest(QString::fromUtf8(argument));
    if (request.isEmpty()) {
        writeExchangeLines(exchange, {});
        return;
    }
    const QString base = serviceBaseUrl(reinterpret_cast<const void*>(&funcGetInfo),
                                        QStringLiteral("https://ndlsearch.ndl.go.jp"));
    const auto answer = fetchThroughHost(exchange, base + QStringLiteral("/api/opensearch?")
                                                       + ndlQuery(request).toString(QUrl::FullyEncoded));
    writeExchangeLines(exchange, answer ? ndlIsbns(*answer) : QStringList{});
}
