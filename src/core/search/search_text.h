#pragma once
// How the search compares texts: both sides upper-cased with the Unicode
// case mapping, which takes full-width Latin letters to their full-width
// capitals too, so letter case never matters while half-width and full-width
// forms stay different ("abc" finds "ABC" but not "ＡＢＣ"). Kana and kanji
// are compared as they are.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillery {

QString searchUpper(QStringView text);

// The text without half-width and full-width blanks (author names are typed
// with and without a blank between family and given name).
QString withoutBlanks(QStringView text);

// The keyword box's words: upper-cased, the full-width blank read as a
// half-width one, cut at blanks. Blanks in a row, or at either end, separate
// the same words as one blank: a stray blank must not turn into a word that
// nothing contains. A box of blanks gives no words.
QStringList keywordWords(QStringView text);

// The lines of a code memo as the user sees them: a line break at the very
// end starts no further line; CR LF and LF both end a line.
QStringList memoLines(QStringView text);

}  // namespace quillery
