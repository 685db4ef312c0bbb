/*
 * Turns single cells of another program's file into this program's values: checked ISBN codes,
 * partial dates, read states, lists of names or tags, web links and plain numbers. Every public
 * function first passes the cell through cellValue, which strips the ="..." guard and the blanks
 * at the ends. The ISBN, date and number paths also apply NFKC folding, so full-width digits and
 * signs match the ASCII patterns. Dates end in checkedDate, which writes an unknown month or day
 * as "**". A value that cannot be read comes back as an empty code with bad set, as nullopt, or as
 * the text unchanged.
 */
#include "migration/import_values.h"

#include "entry/product_codes.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace quillery {
namespace {

// NFKC turns full-width digits, letters and hyphens into ASCII, so "２０２０／５" reads as "2020/5".
QString folded(QStringView cell)
{
    return cellValue(cell).normalized(QString::NormalizationForm_KC);
}

struct Era {
    const char16_t* name;
    int offset;  // the Gregorian year before its first year
};
// An era year is the era's offset plus its number: 平成25年 is 1988 + 25 = 2013, and 令和元年 is 2018 + 1
// = 2019.
constexpr Era kEras[] = {{u"明治", 1867}, {u"大正", 1911}, {u"昭和", 1925}, {u"平成", 1988}, {u"令和", 2018}};

QString zeroPadded(int number, qsizetype width)
{
    return QString::number(number).rightJustified(width, u'0');
}

std::optional<TYMD> checkedDate(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return std::nullopt;
    TYMD date{zeroPadded(year, 4), QStringLiteral("**"), QStringLiteral("**")};
    if (month == 0)
        return day == 0 ? std::optional(date) : std::nullopt;
    if (month < 1 || month > 12)
        return std::nullopt;
    date.M = zeroPadded(month, 2);
    if (day == 0)
        return date;
    date.D = zeroPadded(day, 2);
    if (!IsValidDate(date.Y, date.M, date.D))
        return std::nullopt;
    return date;
}

// The parts of a cell split at `separators`, blank parts left out, each
// once when `once`. Most cells hold one name or tag and none of
// `separatorChars`: they skip the expression.
QStringList splitCell(QStringView cell, const QRegularExpression& separators, QStringView separatorChars, bool once)
{
    const QString value = cellValue(cell);
    // The character scan spares the regular expression for single values. An empty cell still
    // yields an empty list, because the blank part is dropped.
    const bool single = std::none_of(value.cbegin(), value.cend(),
                                     [&](QChar c) { return separatorChars.contains(c); });
    QStringList parts;
    for (const QString& part : single ? QStringList{value} : value.split(separators))
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty() && !(once && parts.contains(trimmed)))
            parts.append(trimmed);
    return parts;
}

// An optional group that did not take part captures nothing. It becomes 0, the "unknown" that
// checkedDate expects.
int capturedNumber(const QRegularExpressionMatch& m, int group)
{
    return m.captured(group).isEmpty() ? 0 : m.captured(group).toInt();
}

}  // namespace

QString cellValue(QStringView cell)
{
    QStringView v = cell.trimmed();
    // The cell needs at least three characters, so a bare =" is kept as it is. The cell ="0123"
    // gives 0123, and ="" gives an empty value.
    if (v.size() >= 3 && v.startsWith(u"=\"") && v.endsWith(u'"'))
        v = v.sliced(2, v.size() - 3);
    return v.trimmed().toString();
}

IsbnValue importIsbn(QStringView cell)
{
    QString code = folded(cell);
    code.remove(u'-').remove(u' ');
    // An empty cell is "no code", not a bad one: the default IsbnValue has an empty code and bad
    // false.
    if (code.isEmpty())
        return {};
    // The code is upper-cased so a check digit written as x matches X. An empty result from ISBNCD
    // is taken as a code that failed its check.
    const QString checked = ISBNCD(code.toUpper());
    if (checked.isEmpty())
        return {QString(), true};
    return {checked, false};
}

std::optional<TYMD> importDate(QStringView cell)
{
    const QString text = folded(cell);
    if (text.isEmpty())
        return std::nullopt;
    // Digits with separators, or eight digits in a row; a time may follow.
    static const QRegularExpression numeric(QStringLiteral(
        R"(^(\d{4})(?:[-/.](\d{1,2})(?:[-/.](\d{1,2}))?)?(?:[ T].*)?$)"));
    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})$)"));
    static const QRegularExpression japanese(QStringLiteral(
        R"(^(明治|大正|昭和|平成|令和)?\s*(\d{1,4}|元)\s*年(?:\s*(\d{1,2})\s*月(?:\s*(\d{1,2})\s*日)?)?$)"));
    // The order of the tests matters. "20200515" fails the numeric pattern, which needs a
    // separator, a time or the end after four digits, so it falls to the compact one. "2020.5.15
    // 10:00" gives 2020, 5, 15 and drops the time.
    if (const auto m = numeric.match(text); m.hasMatch())
        return checkedDate(m.captured(1).toInt(), capturedNumber(m, 2), capturedNumber(m, 3));
    if (const auto m = compact.match(text); m.hasMatch())
        return checkedDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = japanese.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int number = m.captured(2) == u"元" ? 1 : m.captured(2).toInt();
    int year = number;
    if (!m.captured(1).isEmpty()) {
        for (const Era& era : kEras)
            if (m.captured(1) == QStringView(era.name))
                year = era.offset + number;
    } else if (m.captured(2).size() != 4) {
        return std::nullopt;
    }
    return checkedDate(year, capturedNumber(m, 3), capturedNumber(m, 4));
}

QString importReadState(QStringView cell)
{
    const QString v = cellValue(cell);
    // The key drops case, blanks and underscores, but not hyphens: "To_Read" becomes "toread" and
    // "to-read" stays "to-read". Both are in the unread list.
    const QString key = v.normalized(QString::NormalizationForm_KC).toCaseFolded().remove(u' ').remove(u'_');
    static const QStringList read = {QStringLiteral("read"),  QStringLiteral("既読"), QStringLiteral("読了"),
                                     QStringLiteral("読んだ"), QStringLiteral("読んだ本"), QStringLiteral("finished"),
                                     QStringLiteral("done"),  QStringLiteral("yes"),  QStringLiteral("true")};
    static const QStringList unread = {
        QStringLiteral("to-read"),  QStringLiteral("toread"),  QStringLiteral("currently-reading"),
        QStringLiteral("reading"),  QStringLiteral("unread"),  QStringLiteral("未読"),
        QStringLiteral("積読"),     QStringLiteral("積ん読"),  QStringLiteral("読書中"),
        QStringLiteral("読んでる"), QStringLiteral("読んでる本"), QStringLiteral("読みたい"),
        QStringLiteral("読みたい本"), QStringLiteral("no"),    QStringLiteral("false")};
    if (read.contains(key))
        return QStringLiteral("既読");
    if (unread.contains(key))
        return QStringLiteral("未読");
    // A status not in either list comes back as the cleaned text, not the folded key, so the
    // user's own wording stays.
    return v;
}

QStringList splitNames(QStringView cell)
{
    // The ASCII "&" splits only with a blank on each side, so "A&B" stays one name. The full-width
    // "＆" always splits.
    static const QRegularExpression separators(QStringLiteral("[,，、;；/／]|\\s&\\s|＆"));
    return splitCell(cell, separators, u",，、;；/／&＆", false);
}

QStringList splitTags(QStringView cell)
{
    static const QRegularExpression separators(QStringLiteral("[,，、;；]"));
    // Tags are kept once each; names keep their repeats.
    return splitCell(cell, separators, u",，、;；", true);
}

bool isWebAddress(QStringView cell)
{
    const QUrl url(cellValue(cell), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString importNumber(QStringView cell)
{
    const QString v = cellValue(cell);
    QString n = v.normalized(QString::NormalizationForm_KC);
    // After folding, "1,200円" becomes "1200", "¥1,200" becomes "1200" and "320ページ" becomes "320".
    // The trailing "p" and "page(s)" forms are removed only at the end of the text.
    static const QRegularExpression decoration(QStringLiteral("[,\\s円¥\\\\$€£]|ページ|頁|pages?$|[pP]$"));
    n.remove(decoration);
    static const QRegularExpression number(QStringLiteral(R"(^\d+(\.\d+)?$)"));
    // A number gives the cleaned digits; any other text, such as "約300", comes back as the cell
    // gave it.
    return number.match(n).hasMatch() ? n : v;
}

}  // namespace quillery
