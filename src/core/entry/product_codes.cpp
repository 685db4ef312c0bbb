#include "entry/product_codes.h"

#include <algorithm>
#include <array>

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

QString withoutBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ')
            out.append(c);
    }
    return out;
}

enum class Separators { Hyphens, HyphensAndBlanks };

bool isSeparator(QChar c, Separators separators)
{
    return c == u'-' || (separators == Separators::HyphensAndBlanks && c == u' ');
}

// A code with its separators dropped, kept on the stack: only the first
// characters are ever examined, the length counts them all.
class StrippedCode {
public:
    StrippedCode(QStringView code, Separators separators)
    {
        for (QChar c : code) {
            if (isSeparator(c, separators))
                continue;
            if (length_ < qsizetype(head_.size()))
                head_[length_] = c;
            ++length_;
        }
    }
    qsizetype length() const { return length_; }
    // The characters kept: all of them unless the code is longer than any
    // valid one.
    QStringView head() const { return QStringView(head_.data(), std::min<qsizetype>(length_, head_.size())); }
    void truncate(qsizetype n) { length_ = std::min(length_, n); }

private:
    std::array<QChar, kDoubleBarCodeLength> head_{};
    qsizetype length_ = 0;
};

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

QString upperCaseX(QStringView isbn10)
{
    QString out = isbn10.toString();
    if (out[9] == u'x')
        out[9] = u'X';
    return out;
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

QString normaliseIsbn10(QStringView text)
{
    if (!passesIsbn10(text))
        return {};
    if (text.front() == u'4')
        return japaneseIsbn13(text);
    return upperCaseX(text);
}

}  // namespace

QString ISBNCD(QStringView code)
{
    if (code.isEmpty())
        return {};
    if (code.startsWith(u'B'))
        return withoutBlanks(code);
    StrippedCode text(code, Separators::HyphensAndBlanks);
    if (text.length() == kDoubleBarCodeLength)
        text.truncate(kEan13Length);
    switch (text.length()) {
    case kIsbn10Length:
        return normaliseIsbn10(text.head());
    case kEan13Length:
        return JANCD(text.head());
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

QString isbn13WhenIsbn10(QStringView code)
{
    if (code.size() != kIsbn10Length || !passesIsbn10(code))
        return code.toString();
    return japaneseIsbn13(code);
}

QString ASINCD(QStringView code)
{
    const StrippedCode text(code, Separators::Hyphens);
    const QStringView head = text.head();
    if (head.startsWith(u"978") || head.startsWith(u"979")) {
        // The EAN check digit (13th character) is not looked at: the ten-
        // character form gets its own check character.
        if (text.length() < 12 || !allDigits(head.sliced(3, 9)))
            return {};
        QString isbn10(kIsbn10Length, Qt::Uninitialized);
        std::copy_n(head.begin() + 3, 9, isbn10.begin());
        isbn10[9] = isbn10CheckChar(isbn10);
        return isbn10;
    }
    if (text.length() != kIsbn10Length || !passesIsbn10(head))
        return {};
    return upperCaseX(head);
}

}  // namespace quillery
