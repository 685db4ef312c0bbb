/*
 * Turns the host's search argument into an NdlRequest and the request into an OpenSearch query. It
 * also reads one OpenSearch XML answer page into its ISBNs, its item count and the search's total.
 * A caller pages by raising the start position of ndlQuery and passing each answer to ndlPage.
 */
#include "ndl_request.h"

#include "entry/product_codes.h"
#include "io/text_codec.h"

#include <QXmlStreamReader>

namespace quillery::plugins {
namespace {

QString decodedLine(const QList<QStringView>& lines, int i)
{
    // Absent lines give empty fields, so a three-line keyword request leaves year and month empty.
    if (i >= lines.size())
        return {};
    // Each line is trimmed, percent-decoded as UTF-8 and trimmed again: "a%20b " gives "a b".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(lines[i].trimmed().toUtf8())).trimmed();
}

}  // namespace

NdlRequest parseNdlRequest(const QString& argument)
{
    const QList<QStringView> lines = splitLines(argument);
    NdlRequest r;
    r.title = decodedLine(lines, 0);
    r.creator = decodedLine(lines, 1);
    r.publisher = decodedLine(lines, 2);
    r.year = decodedLine(lines, 3);
    r.month = decodedLine(lines, 4);
    return r;
}

QUrlQuery ndlQuery(const NdlRequest& request, int start, int count)
{
    QUrlQuery q;
    auto add = [&](const QString& key, const QString& value) {
        // An empty field adds no parameter, and values are percent-encoded before they are added.
        if (!value.isEmpty())
            q.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("title"), request.title);
    add(QStringLiteral("creator"), request.creator);
    add(QStringLiteral("publisher"), request.publisher);
    if (!request.year.isEmpty()) {
        // Year "2020" with month "3" gives from=2020-03; with no month it gives from=2020.
        const QString month = request.month.isEmpty() ? QString() : u'-' + request.month.rightJustified(2, u'0');
        add(QStringLiteral("from"), request.year + month);
    }
    // cnt and idx are always present.
    q.addQueryItem(QStringLiteral("cnt"), QString::number(count));
    q.addQueryItem(QStringLiteral("idx"), QString::number(start));
    return q;
}

NdlPage ndlPage(const QByteArray& answer)
{
    NdlPage page;
    QXmlStreamReader xml(answer);
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // inItem keeps the search-level totalResults apart from the identifiers inside items. Only
        // identifiers whose xsi:type ends in ISBN are collected.
        if (xml.isStartElement() && xml.name() == u"item") {
            inItem = true;
            ++page.items;
        } else if (xml.isEndElement() && xml.name() == u"item") {
            inItem = false;
        } else if (!inItem && xml.isStartElement() && xml.name() == u"totalResults") {
            page.total = xml.readElementText().trimmed().toLongLong();
        } else if (inItem && xml.isStartElement() && xml.name() == u"identifier"
                   && xml.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")).endsWith(u"ISBN")) {
            const QString isbn = ISBNCD(xml.readElementText());
            if (!isbn.isEmpty() && !page.isbns.contains(isbn))
                page.isbns.append(isbn);
        }
    }
    // A parse error drops everything read so far: the default page has ok false.
    if (xml.hasError())
        return {};
    page.ok = true;
    return page;
}

}  // namespace quillery::plugins
