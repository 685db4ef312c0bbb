#include "entry/product_codes.h"

#include <algorithm>

namespace quillery {
namespace {

constexpr qsizetype kIsbn10Length = 10;
constexpr qsizetype kEan13Length = 13;
// The two bar codes on the back of a Japanese book, scanned one after the other.
constexpr qsizetype kDoubleBarCodeLength = 2 * kEan13Length;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

QString withoutChars(QStringView text, QStringView drop)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!drop.contains(c))
            out.append(c);
    }
    return out;
}

// 10·d1 + 9·d2 + ... + 2·d9 of nine digits.
int isbn10WeightedSum(QStringView nineDigits)
{
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (10 - i) * digitValue(nineDigits[i]);
    return sum;
}

// The ISBN-10 rule on exactly ten characters; "x" counts as "X" (value 10).
bool passesIsbn10(QStringView text)
{
    if (text.size() != kIsbn10Length || !allDigits(text.first(9)))
        return false;
    const QChar last = text[9];
    int lastValue;
    if (isDigit(last))
        lastValue = digitValue(last);
    else if (last == u'X' || last == u'x')
        lastValue = 10;
    else
        return false;
    return (isbn10WeightedSum(text) + lastValue) % 11 == 0;
}

QChar isbn10CheckChar(QStringView nineDigits)
{
    const int c = 11 - isbn10WeightedSum(nineDigits) % 11;
    if (c == 10)
        return u'X';
    if (c == 11)
        return u'0';
    return QChar(u'0' + c);
}

QChar ean13CheckDigit(QStringView twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digitValue(twelveDigits[i]) * (i % 2 == 0 ? 1 : 3);
    const int t = sum % 10;
    return QChar(u'0' + (t == 0 ? 0 : 10 - t));
}

QString upperCaseX(QString isbn10)
{
    if (isbn10[9] == u'x')
        isbn10[9] = u'X';
    return isbn10;
}

// A Japanese ISBN-10 is stored as its ISBN-13, the form the shops use.
QString japaneseIsbn13(QStringView isbn10)
{
    QString out;
    out.reserve(kEan13Length);
    out.append(u"978").append(isbn10.first(9));
    out.append(ean13CheckDigit(out));
    return out;
}

QString normaliseIsbn10(const QString& text)
{
    if (!passesIsbn10(text))
        return {};
    if (text.startsWith(u'4'))
        return japaneseIsbn13(text);
    return upperCaseX(text);
}

}  // namespace

QString ISBNCD(QStringView code)
{
    if (code.isEmpty())
        return {};
    if (code.startsWith(u'B'))
        return withoutChars(code, u" ");
    QString text = withoutChars(code, u"- ");
    if (text.size() == kDoubleBarCodeLength)
        text.truncate(kEan13Length);
    switch (text.size()) {
    case kIsbn10Length:
        return normaliseIsbn10(text);
    case kEan13Length:
        return JANCD(text);
    default:
        return {};
    }
}

QString JANCD(QStringView code)
{
    if (code.size() < kEan13Length || !allDigits(code.first(kEan13Length)))
        return {};
    if (ean13CheckDigit(code) != code[12])
        return {};
    return code.toString();
}

QString ASINCD(QStringView code)
{
    QString text = withoutChars(code, u"-");
    if (text.startsWith(u"978") || text.startsWith(u"979")) {
        // The EAN check digit (13th character) is not looked at: the ten-
        // character form gets its own check character.
        if (text.size() < 12 || !allDigits(QStringView(text).sliced(3, 9)))
            return {};
        QString isbn10 = text.sliced(3, 9);
        isbn10.append(isbn10CheckChar(isbn10));
        text = isbn10;
    }
    if (text.size() != kIsbn10Length || !passesIsbn10(text))
        return {};
    return upperCaseX(text);
}

}  // namespace quillery
