#pragma once
// Ten real ISBNs for the bulk tests, eight of them known to the recorded
// openBD answers and two unknown, routed on a local server the way openBD
// answers one code: an array of one book, or [null]. And the requests and
// answers of the National Diet Library and Google Books lookups.

#include "support/local_http_server.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace quillery::test {

struct RecordedBooks {
    QStringList codes;     // in the order a user would type them
    QStringList unknown;   // the two that openBD does not know
};

inline RecordedBooks routeRecordedBooks(LocalHttpServer& server)
{
    const QStringList files = {QStringLiteral("openbd/kyoshidajp_get_single_9784780802047.json"),
                               QStringLiteral("openbd/goark_9784797391398.json"),
                               QStringLiteral("openbd/goark_9784535585744.json"),
                               QStringLiteral("openbd/goark_9784797369915.json"),
                               QStringLiteral("openbd/kyoshidajp_get_multi_9784062630863_9784062144490.json"),
                               QStringLiteral("openbd/seihmd_get_3books_by_isbn10.json")};
    QStringList known;
    for (const QString& file : files) {
        const QJsonArray books = QJsonDocument::fromJson(readFile(fixturePath(file))).array();
        for (const QJsonValue& book : books) {
            const QString isbn = book[QStringLiteral("summary")][QStringLiteral("isbn")].toString();
            if (isbn.isEmpty() || known.contains(isbn))
                continue;
            known.append(isbn);
            server.route(QStringLiteral("/v1/get?isbn=") + isbn,
                         {200, QJsonDocument(QJsonArray{book}).toJson(QJsonDocument::Compact)});
        }
    }
    known = known.mid(0, 8);
    RecordedBooks books;
    books.unknown = {QStringLiteral("9784000000000"), QStringLiteral("9784000000017")};
    for (const QString& code : books.unknown)
        server.route(QStringLiteral("/v1/get?isbn=") + code, {200, "[null]"});
    books.codes = known.mid(0, 3) + QStringList{books.unknown[0]} + known.mid(3, 4) + QStringList{books.unknown[1]}
                  + known.mid(7);
    return books;
}

// The SRU request the NDL lookup makes for a code.
inline QString ndlPath(const QString& isbn)
{
    return QStringLiteral("/api/sru?operation=searchRetrieve&version=1.2&recordSchema=dcndl&recordPacking=xml"
                          "&onlyBib=true&maximumRecords=10&query=isbn%3D")
           + isbn;
}

inline QString googlePath(const QString& isbn)
{
    return QStringLiteral("/books/v1/volumes?q=isbn:") + isbn;
}

// A dcndl record as the SRU interface sends it (packed as XML).
struct NdlBook {
    QString isbn;
    QString title;
    QString titleReading;
    QString creator;
    QString creatorReading;
};

inline QByteArray ndlAnswer(const QList<NdlBook>& books)
{
    QString records;
    for (const NdlBook& b : books) {
        records += QStringLiteral(
                       "<record><recordSchema>dcndl</recordSchema><recordPacking>xml</recordPacking><recordData>"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                       "xmlns:dcndl=\"http://ndl.go.jp/dcndl/terms/\" xmlns:foaf=\"http://xmlns.com/foaf/0.1/\">"
                       "<dcndl:BibResource>"
                       "<dcterms:identifier rdf:datatype=\"http://ndl.go.jp/dcndl/terms/ISBN\">%1</dcterms:identifier>"
                       "<dc:title><rdf:Description><rdf:value>%2</rdf:value>"
                       "<dcndl:transcription>%3</dcndl:transcription></rdf:Description></dc:title>")
                       .arg(b.isbn, b.title, b.titleReading);
        if (!b.creator.isEmpty())
            records += QStringLiteral("<dcterms:creator><foaf:Agent><foaf:name>%1</foaf:name>"
                                      "<dcndl:transcription>%2</dcndl:transcription></foaf:Agent></dcterms:creator>")
                           .arg(b.creator, b.creatorReading);
        records += QStringLiteral("</dcndl:BibResource></rdf:RDF></recordData></record>");
    }
    return QStringLiteral("<searchRetrieveResponse xmlns=\"http://www.loc.gov/zing/srw/\"><version>1.2</version>"
                          "<numberOfRecords>%1</numberOfRecords><records>%2</records></searchRetrieveResponse>")
        .arg(books.size())
        .arg(records)
        .toUtf8();
}

// A foreign book only Google Books knows, made from the recorded reply.
inline QByteArray foreignGoogleAnswer()
{
    QByteArray answer = readFile(fixturePath(QStringLiteral("googlebooks/volumes_q_isbn_9784815602666.json")));
    answer.replace("9784815602666", "9780306406157").replace("4815602662", "0306406152");
    answer.replace("\"language\": \"ja\"", "\"language\": \"en\"");
    return answer.replace("宇宙の話をしよう", "Programming in Practice");
}

}  // namespace quillery::test
