#pragma once
// The search requests the host hands to a code-fetch plug-in, and the
// National Diet Library OpenSearch query each becomes.

#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace quillery::plugins {

struct NdlRequest {
    QString title;
    QString creator;
    QString publisher;
    QString year;   // new-release search only
    QString month;
    bool isEmpty() const { return title.isEmpty() && creator.isEmpty() && publisher.isEmpty(); }
};

// A keyword request is three percent-encoded lines (title, author,
// publisher, each followed by a space); a new-release request has the author
// on line two and the year and month on lines four and five.
NdlRequest parseNdlRequest(const QString& argument);

// The OpenSearch query of a request (asking for up to 200 items).
QUrlQuery ndlQuery(const NdlRequest& request);

// The ISBNs of an OpenSearch answer in document order, normalised and
// without repeats; nothing for a malformed answer.
QStringList ndlIsbns(const QByteArray& answer);

}  // namespace quillery::plugins
