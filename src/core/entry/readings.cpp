#include "entry/readings.h"

#include "collection/item_grouping.h"
#include "entry/reading_dictionary.h"

namespace quillery {
namespace {

bool isHiragana(char16_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}

bool isKatakana(char16_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE) || (c >= 0xFF66 && c <= 0xFF9F);
}

QString katakana(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out)
        if (isHiragana(c.unicode()))
            c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

bool isLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= 0xFF21 && u <= 0xFF3A)
        || (u >= 0xFF41 && u <= 0xFF5A);
}

// A composition whose last kana is followed by letters is still being typed
// in romaji ("にほn" on the way to にほん): its end is no reading yet.
bool endsInRomaji(QStringView text)
{
    qsizetype i = text.size();
    while (i > 0 && isLatinLetter(text[i - 1]))
        --i;
    return i < text.size() && i > 0 && isKanaText(text.mid(i - 1, 1));
}

}  // namespace

QString halfWidthKatakana(QStringView text)
{
    return halfWidthFold(katakana(text));
}

bool isOwnReading(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (char32_t c : text.toUcs4())
        if (QChar::script(c) == QChar::Script_Han)
            return false;
    return true;
}

bool isKanaText(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isHiragana(c.unicode()) && !isKatakana(c.unicode()))
            return false;
    return true;
}

QString dictionaryReading(QStringView text)
{
    if (text.isEmpty())
        return {};
    return halfWidthKatakana(ReadingDictionary::shared().reading(text));
}

QString readingOfCommit(QStringView committed, QStringView composed)
{
    if (committed.isEmpty())
        return {};
    if (isKanaText(committed))
        return halfWidthKatakana(committed);
    // Typed kana beat what they turned into, Latin letters too (えっくす
    // committed as Ｘ reads ｴｯｸｽ).
    if (isOwnReading(composed) && !endsInRomaji(composed))
        return halfWidthKatakana(composed);
    if (isOwnReading(committed))
        return halfWidthKatakana(committed);
    return dictionaryReading(committed);
}

}  // namespace quillery
