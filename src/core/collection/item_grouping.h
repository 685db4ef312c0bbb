#pragma once
// Grouping keys of the category tree and the statistics: the kana row of a
// reading and the half-width fold of a volume designation. Both run over
// every record when the tree is built, so they use fixed tables and allocate
// nothing but their result.

#include <QString>
#include <QStringView>

namespace quillery {

// The group of a kana reading by its first character (a surrogate pair
// counts as one): "あ行" to "わ行" for the kana of the ten rows, the full-width
// upper-case letter for a Latin letter in any width or case, else the first
// character itself. Empty for an empty reading.
QString kanaRowKey(QStringView reading);

// The text folded to half-width forms as Japanese Windows folds it: full-width
// ASCII and the ideographic space become ASCII, full-width katakana and the
// Japanese punctuation with half-width forms become half-width (a voiced or
// semi-voiced katakana becomes its base letter followed by a separate sound
// mark); hiragana, kanji and everything else stay as they are.
QString halfWidthFold(QStringView text);

}  // namespace quillery
