#pragma once
// The ten dates of a volume are typed by hand into three boxes each, so a
// date may be complete, year and month, year only or empty. These helpers
// bring what was typed into the stored form and let the search compare
// stored dates.

#include "app/user_messages.h"

#include <QString>
#include <QStringView>

namespace quillery {

// A date as its three stored texts: year, month and day.
struct TYMD {
    QString Y, M, D;
    friend bool operator==(const TYMD&, const TYMD&) = default;
};

// The stored form of a typed date: "yyyy", "mm", "dd" for a complete date,
// "**" for a missing month or day, all empty when nothing was typed or the
// input is rejected. A year may be typed as an era year: "S", "H" or "R"
// (either case) or "昭和", "平成" or "令和" followed by the year of the era.
// Impossible input is reported through `messages`; an impossible complete
// date (30 February) is cleared without a word. While the bulk-registration
// page is shown, a missing day stays empty instead of "**".
TYMD NormalizeDate(const TYMD& typed, UserMessages& messages, bool bulkRegistrationPageShown = false);

// True for a complete date that exists: a four-digit year from 0001 to 9999,
// a month from 1 to 12 and a day within that month (Gregorian leap years).
// Month and day may carry a sign or leading zeros, as typed.
bool IsValidDate(QStringView y, QStringView m, QStringView d);

// A stored date text with every "**" read as "01", so that a partial date
// compares as its first possible day ("2013/**/**" becomes "2013/01/01").
QString DateForCompare(QStringView text);

}  // namespace quillery
