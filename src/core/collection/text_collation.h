#pragma once
// The one order of texts the program shows: the tree, the item sort behind
// every list and the data sort all compare through here. Japanese collation
// that ignores letter case and nothing else: ABC equals abc (and ＡＢＣ equals
// ａｂｃ), but full-width and half-width forms and hiragana and katakana stay
// apart (ミステリ, ﾐｽﾃﾘ and みすてり are three texts that sort next to each
// other).

#include <QByteArray>
#include <QStringView>

namespace quillery {

// A key that orders like `compareCollated`: compare keys as bytes
// (QByteArray's operators). Compute it once per text and compare the keys
// when one text takes part in many comparisons (sorting).
QByteArray collationKey(QStringView text);

// Less than, equal to or greater than zero as `a` sorts before, with or after
// `b`.
int compareCollated(QStringView a, QStringView b);

}  // namespace quillery
