// Code lookup in the National Diet Library catalogue (its SRU interface,
// dcndl records): one product code in, the book's record with its readings
// out.

#include "ndl_record.h"
#include "plugin_support.h"
#include "quillery/plugin.h"

#include <QFile>

using namespace quillery::plugins;

QUILLERY_PLUGIN_EXPORT void funcGetInfo(char*, char* worker, char* name, char* author, char* version, char* kind,
                                        unsigned short size)
{
    fillPluginInfo({"DownlaodFunc", "ISBN検索 NDL 本", "Quillery", "1.0", "3"}, worker, name, author, version, kind, size);
}

QUILLERY_PLUGIN_EXPORT void DownlaodFunc(const char*, const char* exchangeFile, const char* argument)
{
    const QString exchange = QFile::decodeName(exchangeFile);
    // The host's check normalises the code and takes it off the bulk list.
    const char* checked = ISBNChkFunc(argument);
    const QString isbn = checked ? QString::fromUtf8(checked) : QString();
    // A JAN code or a shop's article number is no book of the catalogue.
    if (isbn13Of(isbn).isEmpty()) {
        writeExchangeLines(exchange, {});
        return;
    }
    const QString base = serviceBaseUrl(reinterpret_cast<const void*>(&funcGetInfo),
                                        QStringLiteral("https://ndlsearch.ndl.go.jp"));
    const QString address = base
                            + QStringLiteral("/api/sru?operation=searchRetrieve&version=1.2&recordSchema=dcndl"
                                             "&recordPacking=xml&onlyBib=true&maximumRecords=10&query=isbn%3D")
                            + isbn;
    const auto answer = fetchThroughHost(exchange, address);
    const auto line = answer ? ndlRecordLine(*answer, isbn, base) : std::nullopt;
    writeExchangeLines(exchange, line ? QStringList{*line} : QStringList{});
}
