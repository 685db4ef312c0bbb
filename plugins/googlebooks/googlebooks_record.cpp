/*
 * Maps a Google Books volumes JSON answer to record fields. googleBooksRecord walks the items
 * array and takes the first volume that has a title and lists the wanted book among its
 * identifiers. fieldsOf builds the fields, and googleBooksRecordLine renders them with
 * recordLineOf. Both sides are compared as ISBN-13, so an ISBN-10 identifier matches an ISBN-13
 * request.
 */
#include "googlebooks_record.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace quillery::plugins {
namespace {

QString text(const QJsonValue& v)
{
    // A missing key or a non-string value gives an empty string.
    return v.toString().trimmed();
}

// The ISBN-13 of each identifier of a volume.
QStringList isbnsOf(const QJsonObject& info)
{
    QStringList isbns;
    for (const QJsonValue& id : info[u"industryIdentifiers"].toArray()) {
        const QString type = id[u"type"].toString();
        // Other identifier types are skipped, and an identifier that isbn13Of rejects adds
        // nothing.
        if (type == u"ISBN_13" || type == u"ISBN_10")
            if (const QString isbn = isbn13Of(text(id[u"identifier"])); !isbn.isEmpty())
                isbns.append(isbn);
    }
    return isbns;
}

QString languageName(const QString& code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("ja"), QStringLiteral("日本語")},   {QStringLiteral("en"), QStringLiteral("英語")},
        {QStringLiteral("zh"), QStringLiteral("中国語")},   {QStringLiteral("ko"), QStringLiteral("韓国語")},
        {QStringLiteral("fr"), QStringLiteral("フランス語")}, {QStringLiteral("de"), QStringLiteral("ドイツ語")},
        {QStringLiteral("es"), QStringLiteral("スペイン語")}, {QStringLiteral("it"), QStringLiteral("イタリア語")},
        {QStringLiteral("ru"), QStringLiteral("ロシア語")},
    };
    // Only the primary subtag is looked up, lower-cased: "en-GB" gives 英語, and an unlisted code
    // such as "pt" comes back unchanged.
    return names.value(code.section(u'-', 0, 0).toLower(), code);
}

// The thumbnail over https; the service still writes http addresses.
QString thumbnailAddress(const QJsonObject& links)
{
    QUrl url(text(links[u"thumbnail"]));
    // smallThumbnail is used when thumbnail is missing or has no host. Any scheme other than http
    // or https gives no cover.
    if (!url.isValid() || url.host().isEmpty())
        url = QUrl(text(links[u"smallThumbnail"]));
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {};
    url.setScheme(QStringLiteral("https"));
    return url.toString(QUrl::FullyEncoded);
}

RecordFields fieldsOf(const QJsonObject& info, const QString& isbn13)
{
    RecordFields f;
    f[Item::ISBN] = isbn13;
    f[Item::Title] = text(info[u"title"]);
    f[Item::SubTitle] = text(info[u"subtitle"]);
    QStringList authors;
    for (const QJsonValue& a : info[u"authors"].toArray())
        if (!text(a).isEmpty())
            authors.append(text(a));
    // The first two authors fill Author1 and Author2, while OtherAuthor lists every author, those
    // two included, one per CR LF line.
    f[Item::Author1] = authors.value(0);
    f[Item::Author2] = authors.value(1);
    f[Item::OtherAuthor] = authors.join(QStringLiteral("\r\n"));
    f[Item::Publication] = text(info[u"publisher"]);
    setFirstEditionDate(f, text(info[u"publishedDate"]));
    // toInt gives 0 for a missing or non-numeric pageCount, so Page then stays empty.
    if (const int pages = info[u"pageCount"].toInt(); pages > 0)
        f[Item::Page] = QString::number(pages);
    QString memo = text(info[u"description"]);
    // CR LF pairs are first collapsed to LF so that the second replace does not turn them into CR
    // CR LF.
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    f[Item::Memo] = memo;
    if (const QString language = text(info[u"language"]); !language.isEmpty())
        f[Item::DetailsNote1] = languageName(language);
    f[Item::FrontCover] = thumbnailAddress(info[u"imageLinks"].toObject());
    return f;
}

}  // namespace

std::optional<RecordFields> googleBooksRecord(const QByteArray& answer, const QString& isbn)
{
    const QString wanted = isbn13Of(isbn);
    if (wanted.isEmpty())
        return std::nullopt;
    // Malformed JSON gives a document whose object is empty, so the loop runs zero times and the
    // result is nothing.
    const QJsonObject doc = QJsonDocument::fromJson(answer).object();
    for (const QJsonValue& item : doc[u"items"].toArray()) {
        const QJsonObject info = item[u"volumeInfo"].toObject();
        if (isbnsOf(info).contains(wanted) && !text(info[u"title"]).isEmpty())
            return fieldsOf(info, wanted);
    }
    return std::nullopt;
}

std::optional<QString> googleBooksRecordLine(const QByteArray& answer, const QString& isbn)
{
    const std::optional<RecordFields> f = googleBooksRecord(answer, isbn);
    return f ? std::optional<QString>(recordLineOf(*f)) : std::nullopt;
}

}  // namespace quillery::plugins
