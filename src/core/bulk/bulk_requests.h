#pragma once
// The requests bulk registration hands to the code-fetch plug-in, and the
// checks a new-release search makes before it asks anything.
//
// A keyword request is three lines (title, author, publisher), each field
// percent-encoded and followed by a space. A new-release request has the
// author on line two, the year on line four and the month on line five, with
// no line break after the month.

#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillery {

// A "%" typed by the user becomes "％" before the field is percent-encoded:
// the plug-in decodes the request once and must not meet an escape the user
// did not mean.
QString encodeRequestField(QStringView field);

QString keywordRequest(QStringView title, QStringView author, QStringView publisher);

// `author` as the collection holds it; `year` and `month` as typed.
QString newReleaseRequest(QStringView author, QStringView year, QStringView month);

// The message that ends a new-release search before any request, or an
// empty text when it may go ahead. Checked in this order: the plug-in's
// support for it, both fields filled, a four-character year, a month from 1
// to 12.
QString newReleaseRefusal(bool pluginSupportsNewReleases, QStringView year, QStringView month);

// The first author of each distinct Author1 text in collection order (exact
// comparison; an empty author is one value too).
QStringList distinctFirstAuthors(const RecordTable& table);

}  // namespace quillery
