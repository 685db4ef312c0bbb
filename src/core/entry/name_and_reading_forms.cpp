/*
 * Normalises the spacing of author names and their katakana readings. Text is split into words at
 * spaces, full-width spaces and tabs, then rejoined with a single space, except where the
 * characters on either side of a blank are both Japanese under the rule for names or for readings.
 * normaliseNamesAndReadings reforms the two authors first, then each reading against its written
 * field.
 */
#include "entry/name_and_reading_forms.h"

#include "entry/readings.h"

#include <QStringList>

namespace quillery {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

bool isKanji(char16_t c)
{
    // Every surrogate half counts, so a character outside the Basic Multilingual Plane joins like
    // a kanji.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || c == u'々' || c == u'〆' || c == u'ヶ' || QChar::isSurrogate(c);
}

bool isHiragana(char16_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

bool isKatakana(char16_t c)
{
    // Covers full-width katakana and the half-width range, since readings are turned into
    // half-width katakana before being split.
    return (c >= 0x30A1 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// Names: a blank between two kanji or hiragana divides family and given name.
bool joinsNameParts(QChar a, QChar b)
{
    // Katakana is left out for names, so "山田 太郎" becomes "山田太郎" while a blank between two katakana
    // name parts is kept.
    auto japanese = [](QChar c) { return isKanji(c.unicode()) || isHiragana(c.unicode()); };
    return japanese(a) && japanese(b);
}

// Readings: a blank between two Japanese characters divides words.
bool joinsReadingWords(QChar a, QChar b)
{
    auto japanese = [](QChar c) {
        return isKanji(c.unicode()) || isHiragana(c.unicode()) || isKatakana(c.unicode());
    };
    return japanese(a) && japanese(b);
}

QStringList wordsOf(QStringView text)
{
    // Runs of blanks collapse and leading or trailing blanks vanish: "  a  b " gives "a" and "b",
    // and no word is ever empty.
    QStringList words;
    QString word;
    for (QChar c : text) {
        if (!isBlank(c)) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

template <typename Joins>
QString joinWords(const QStringList& words, Joins&& joins)
{
    QString out;
    for (const QString& word : words) {
        // The choice looks only at the last character so far and the first of the next word.
        if (!out.isEmpty() && !joins(out.back(), word.front()))
            out += u' ';
        out += word;
    }
    return out;
}

}  // namespace

QString authorNameForm(QStringView name)
{
    return joinWords(wordsOf(name), joinsNameParts);
}

QString kanaFieldForm(QStringView reading, QStringView written)
{
    const QStringList words = wordsOf(halfWidthKatakana(reading));
    // When the reading has several words and the written field has as many, the reading keeps one
    // space per gap even between Japanese characters: "山田 太郎" with "ヤマダ タロウ" gives "ﾔﾏﾀﾞ ﾀﾛｳ".
    // Otherwise the reading is joined by the reading rule.
    if (words.size() > 1 && wordsOf(written).size() == words.size())
        return words.join(u' ');
    return joinWords(words, joinsReadingWords);
}

void normaliseNameOrReading(std::array<QString, kLastItem + 1>& fields, int item)
{
    switch (item) {
    case Item::Author1:
    case Item::Author2:
        fields[size_t(item)] = authorNameForm(fields[size_t(item)]);
        break;
    case Item::TitleKana:
    case Item::Author1Kana:
    case Item::Author2Kana:
        // Each reading follows its written item: Title, Author1, Author2.
        fields[size_t(item)] = kanaFieldForm(fields[size_t(item)], fields[size_t(item - 1)]);
        break;
    default:
        break;
    }
}

void normaliseNamesAndReadings(std::array<QString, kLastItem + 1>& fields)
{
    // The names first: a reading is read against the name in its form.
    for (int item : {Item::Author1, Item::Author2, Item::TitleKana, Item::Author1Kana, Item::Author2Kana})
        normaliseNameOrReading(fields, item);
}

}  // namespace quillery
