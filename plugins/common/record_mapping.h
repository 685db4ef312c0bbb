#pragma once
// What the lookup plug-ins share when they turn a service's answer into a
// volume: the fields by item number, the ISBN-13 every comparison uses, and
// the dates, prices and extents the services write in their own ways.
// Nothing here touches the network or the host, so the mappings run on
// recorded answers alone.

#include "collection/item_numbers.h"

#include <QString>
#include <QStringView>
#include <array>

namespace quillery::plugins {

// A volume's texts by item number (item 0 unused).
using RecordFields = std::array<QString, kLastItem + 1>;

// An ISBN-10 or ISBN-13 as the ISBN-13 of the same book (hyphens and blanks
// dropped), so that both forms of one book compare equal; empty for a text
// that is no valid ISBN.
QString isbn13Of(const QString& code);

// A publication date written "2019", "2019.10", "2020-11", "2014-04-08" or
// "20140408" (possibly in brackets or with a note after it) into the first
// edition's year, month and day; an unknown month or day is "**". Nothing
// is written for a text without a year.
void setFirstEditionDate(RecordFields& fields, QStringView date);

// The collection line of a volume, made by the SDK's record builder
// (quillery/record_builder.h) like any plug-in's: the items by name, never by
// counted column.
QString recordLineOf(const RecordFields& fields);

// The first amount in a price text ("640円", "￥２８００", "1,200 (税込)"),
// as plain digits; empty when there is none.
QString priceDigits(QStringView price);

}  // namespace quillery::plugins
