// Keyword and new-release search in the National Diet Library catalogue:
// a search request in, the ISBNs of the books found out, one per line.

#include "ndl_request.h"
#include "plugin_support.h"
#include "quillery/plugin.h"

#include <QFile>

using namespace quillery::plugins;

namespace {

// Pages through the search up to kNdlMostItems. A list the limit cut ends
// with the note "#cut <total>", which the host tells the user.
QStringList searchAllPages(const QString& exchange, const QString& base, const NdlRequest& request)
{
    QStringList isbns;
    qint64 read = 0, total = 0;
    while (read < kNdlMostItems) {
        const auto answer = fetchThroughHost(exchange, base + QStringLiteral("/api/opensearch?")
                                                           + ndlQuery(request, int(read) + 1).toString(QUrl::FullyEncoded));
        const NdlPage page = answer ? ndlPage(*answer) : NdlPage{};
        if (!page.ok)
            return isbns;  // a failure is the host's to tell; a cut answer ends the list
        for (const QString& isbn : page.isbns)
            if (!isbns.contains(isbn))
                isbns.append(isbn);
        read += page.items;
        total = page.total;
        if (page.items == 0 || read >= total)
            return isbns;
    }
    if (total > read)
        isbns.append(QStringLiteral("#cut %1").arg(total));
    return isbns;
}

}  // namespace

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
    writeExchangeLines(exchange, searchAllPages(exchange, base, request));
}
