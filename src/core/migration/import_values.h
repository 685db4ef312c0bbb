#pragma once
// Values of another program's file made into this program's forms. Each
// function takes one cell as the file gave it and never fails: a value it
// cannot read comes back as "not read", for the caller to keep aside and
// report, never guessed.

#include "collection/dates.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quillery {

// The cell without the spreadsheet guard ="..." (a formula that yields the
// text, so a spreadsheet keeps leading zeros) and without blanks at the ends.
QString cellValue(QStringView cell);

struct IsbnValue {
    QString code;     // the checked, normalised code; empty when none or bad
    bool bad = false; // a code was given but its check failed
};
// An ISBN-10 or -13 (or JAN, or a shop article number "B..."), full-width
// digits, hyphens and blanks allowed.
IsbnValue importIsbn(QStringView cell);

// A date in the forms "2020/05/15", "2020-05-15", "2020.5.15", "20200515",
// "2020年5月15日", "2020年5月", "2020/05", "2020", an era year such as
// "平成25年4月", with or without a time after it. Unknown month and day
// are "**". None for text that is not such a date or a date that does not
// exist.
std::optional<TYMD> importDate(QStringView cell);

// "既読" or "未読" for the usual read and to-read statuses in Japanese and
// English (read, to-read, currently-reading, 読了, 積読, ...); the text as
// it is for anything else.
QString importReadState(QStringView cell);

// Several names in one cell, split at commas, semicolons, slashes and "&"
// (also their full-width forms and "、"); empty names dropped.
QStringList splitNames(QStringView cell);
// Tags or shelves in one cell, split at commas, semicolons and "、".
QStringList splitTags(QStringView cell);

// A link other programs export: only http and https addresses are kept.
bool isWebAddress(QStringView cell);

// A price or a page count as the number it states ("1,200円" is 1200,
// "320ページ" is 320); the text as it is when it holds no plain number.
QString importNumber(QStringView cell);

}  // namespace quillery
