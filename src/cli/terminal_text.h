#pragma once
// Text laid out for a terminal: Japanese characters take two columns, and a
// line may break between them as well as at blanks.

#include <QString>
#include <QStringList>

namespace quillery::cli {

// The columns `text` takes on a terminal: two for wide (East Asian) characters.
int displayWidth(QStringView text);

// `text` (one paragraph) broken into lines of at most `width` columns at the
// line-break opportunities of the Unicode rules; a word wider than a line
// stays whole.
QStringList wrapToWidth(const QString& text, int width);

}  // namespace quillery::cli
