#pragma once
// The one form of the author names and of the kana readings, whatever gave
// them: the keyboard, the input method, a lookup plug-in or the command line.
// The tree, the lists and the statistics group and sort by these fields, so a
// name typed as "山田玲子" and fetched as "山田　玲子", or a reading typed as
// "ｺｺﾛ" and fetched as "コ コ ロ", must end up as the same text.
//
// Every path that stores a typed volume (prepareVolumeForSave) and the door
// through which a plug-in's record enters (checkPluginRecord) apply
// normaliseNamesAndReadings; the shipped plug-ins use the same functions.

#include "collection/item_numbers.h"

#include <QString>
#include <QStringView>
#include <array>

namespace quillery {

// An author name: trimmed, every run of blanks (half-width, full-width, tab)
// one half-width blank, and no blank at all between two kanji or hiragana
// ("山田　玲子" -> "山田玲子"; "Robert C. Martin" and "ジョン スミス" keep theirs).
QString authorNameForm(QStringView name);

// A kana field's value: hiragana and katakana in half-width katakana, full-
// width Latin letters, digits and signs in ASCII (halfWidthKatakana), trimmed,
// runs of blanks one half-width blank. A blank between two Japanese characters
// is a word division of the source's reading notation ("コッキョウ ノ ミナミ")
// and is dropped, unless `written` (the title or name the reading belongs to)
// is made of as many blank-separated words as the reading: then each blank
// stands for one the written text has ("日本 語" read "ﾆﾎﾝ ｺﾞ").
// Blanks next to Latin letters, digits or signs stay ("ONE PIECE").
QString kanaFieldForm(QStringView reading, QStringView written = {});

// Applies both to Author1, Author2 and the three readings (TitleKana read
// against Title, Author1Kana against Author1, Author2Kana against Author2).
void normaliseNamesAndReadings(std::array<QString, kLastItem + 1>& fields);

// The same for one item, when it is one of those five; other items stay.
void normaliseNameOrReading(std::array<QString, kLastItem + 1>& fields, int item);

}  // namespace quillery
