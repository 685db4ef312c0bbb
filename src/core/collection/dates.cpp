#include "collection/dates.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace quillery {
namespace {

// The Japanese eras a year may be typed in, by letter or by name, with the
// Western year before their first year: Shōwa 1 was 1926, Heisei 1 was 1989,
// Reiwa 1 was 2019.
struct Era {
    const char16_t* prefix;
    int offset;
};
constexpr Era kEras[] = {
    {u"S", 1925}, {u"H", 1988}, {u"R", 2018}, {u"昭和", 1925}, {u"平成", 1988}, {u"令和", 2018},
};

// Large enough that no month, day or era year reaches it, small enough that
// adding an era offset cannot overflow.
constexpr qint64 kSaturated = qint64(1) << 40;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An optional sign followed by ASCII digits. Runs of digits too long for any
// date part saturate instead of overflowing, so they still fail range checks.
std::optional<qint64> parseDecimal(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        value = std::min(kSaturated, value * 10 + (text[i].unicode() - u'0'));
    }
    return negative ? -value : value;
}

bool isDecimal(QStringView text)
{
    return parseDecimal(text).has_value();
}

QString withoutSpaces(const QString& text)
{
    QString out = text;
    out.remove(u' ');
    return out;
}

QString asciiUpper(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

// "S60", "H25", "R5" and "平成25" are era years; they become the Western
// year. Returns false when the era is not followed by a number.
bool convertEraYear(QString& year)
{
    for (const Era& era : kEras) {
        const QStringView prefix(era.prefix);
        if (!year.startsWith(prefix))
            continue;
        const std::optional<qint64> n = parseDecimal(QStringView(year).sliced(prefix.size()));
        if (!n)
            return false;
        year = QString::number(era.offset + *n);
        return true;
    }
    return true;
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// Year with month and/or day missing: the placeholders take their places.
TYMD partialDate(const TYMD& date, bool bulkRegistrationPageShown)
{
    TYMD out;
    out.Y = date.Y;
    out.M = date.M.isEmpty() ? QStringLiteral("**")
                             : QStringLiteral("%1").arg(*parseDecimal(date.M), 2, 10, QLatin1Char('0'));
    if (!bulkRegistrationPageShown)
        out.D = QStringLiteral("**");
    return out;
}

TYMD completeDate(const TYMD& date)
{
    if (!IsValidDate(date.Y, date.M, date.D))
        return {};
    const QDate parsed(int(*parseDecimal(date.Y)), int(*parseDecimal(date.M)), int(*parseDecimal(date.D)));
    const QString text = parsed.toString(u"yyyy/MM/dd");
    return {text.mid(0, 4), text.mid(5, 2), text.mid(8, 2)};
}

}  // namespace

TYMD NormalizeDate(const TYMD& typed, UserMessages& messages, bool bulkRegistrationPageShown)
{
    TYMD date{asciiUpper(withoutSpaces(typed.Y)), withoutSpaces(typed.M), withoutSpaces(typed.D)};

    if (!convertEraYear(date.Y)) {
        messages.warning(QStringLiteral("年入力に誤りがあります"));
        return {};
    }
    // Anything that is not a number ("**" included) counts as not typed.
    for (QString* part : {&date.Y, &date.M, &date.D}) {
        if (!isDecimal(*part))
            part->clear();
    }
    if (date.Y.isEmpty() && (!date.M.isEmpty() || !date.D.isEmpty())) {
        messages.warning(QStringLiteral("年を入力して下さい"));
        return {};
    }
    if (date.M.isEmpty() && !date.D.isEmpty()) {
        messages.warning(QStringLiteral("月を入力して下さい"));
        return {};
    }
    if (!date.Y.isEmpty() && date.Y.size() != 4) {
        messages.warning(QStringLiteral("年は4桁で入力してください"));
        return {};
    }
    if (!date.M.isEmpty()) {
        const qint64 month = *parseDecimal(date.M);
        if (month < 1 || month > 12) {
            messages.warning(QStringLiteral("月は1～12の間で入力してください"));
            return {};
        }
    }
    if (date.Y.isEmpty())
        return {};
    if (date.M.isEmpty() || date.D.isEmpty())
        return partialDate(date, bulkRegistrationPageShown);
    return completeDate(date);
}

bool IsValidDate(QStringView y, QStringView m, QStringView d)
{
    // Only four plain digits make a year the calendar can hold: "-123" and
    // "+123" have four characters but no such year, and there is no year 0.
    if (y.size() != 4 || !std::all_of(y.begin(), y.end(), isAsciiDigit))
        return false;
    const std::optional<qint64> year = parseDecimal(y);
    const std::optional<qint64> month = parseDecimal(m);
    const std::optional<qint64> day = parseDecimal(d);
    if (!year || !month || !day || *year < 1)
        return false;
    if (*month < 1 || *month > 12)
        return false;
    return *day >= 1 && *day <= daysInMonth(int(*year), int(*month));
}

QString DateForCompare(QStringView text)
{
    QString out = text.toString();
    out.replace(QStringLiteral("**"), QStringLiteral("01"));
    return out;
}

}  // namespace quillery
