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

// How much of a long list the search pages through: pages of 200 items, up
// to 1000 items in all.
constexpr int kNdlPageSize = 200;
constexpr int kNdlMostItems = 1000;

// The OpenSearch query of a request for `count` items from the 1-based
// position `start`. A new-release request asks for what came out from its
// month (or year) on.
QUrlQuery ndlQuery(const NdlRequest& request, int start = 1, int count = kNdlPageSize);

// One page of an OpenSearch answer: its ISBNs in document order, normalised
// and without repeats, how many items it held and how many the search found
// in all. `ok` is false for a malformed answer.
struct NdlPage {
    bool ok = false;
    QStringList isbns;
    int items = 0;
    qint64 total = 0;
};
NdlPage ndlPage(const QByteArray& answer);

}  // namespace quillery::plugins
