#pragma once
// Ten real ISBNs for the bulk tests, eight of them known to the recorded
// openBD answers and two unknown, routed on a local server the way openBD
// answers one code: an array of one book, or [null].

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

}  // namespace quillery::test
