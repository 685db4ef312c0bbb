#pragma once
// Kana readings of typed Japanese text. The kana fields hold readings in
// half-width katakana, as they are sorted and grouped by kana row; a reading
// comes from the input method's composition when it gave one, otherwise from
// the morphological dictionary.

#include <QString>
#include <QStringView>

namespace quillery {

// Hiragana become katakana, then everything with a half-width form takes it
// (ほん and ホン both give ﾎﾝ); kanji and other characters stay as they are.
QString halfWidthKatakana(QStringView text);

// True for a non-empty text of hiragana, katakana and the prolonged sound
// mark only: such a text is its own reading.
bool isKanaText(QStringView text);

// True for a non-empty text without kanji (kana, digits, Latin letters,
// blanks, signs): it reads as it is written, "3がつのらいおん" as 3ｶﾞﾂﾉﾗｲｵﾝ.
bool isOwnReading(QStringView text);

// The reading of `text` in half-width katakana, looked up word by word in
// the dictionary (ReadingDictionary): digits, Latin letters, signs, blanks
// and words the dictionary does not know keep their own characters, a
// counter after a number reads as it does there ("3月" -> "3ｶﾞﾂ"). Empty
// when no dictionary can be opened.
QString dictionaryReading(QStringView text);

// The reading that committing `committed` adds to a kana field. `composed`
// is the last composition the input method showed before the commit (empty
// when there was none); when it holds no kanji ("3がつのらいおん") and no
// romaji still being typed, it is the reading: the user's own typing beats
// a dictionary guess.
QString readingOfCommit(QStringView committed, QStringView composed);

}  // namespace quillery
