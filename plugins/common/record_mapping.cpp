/*
 * Converts the services' own ways of writing ISBNs, dates and prices into the host's forms, and
 * builds the record line through the SDK's C record API. The functions share no state. Each
 * regular expression is a function-local static, built on first use.
 */
#include "record_mapping.h"

#include "entry/product_codes.h"
#include "quillery/record_builder.h"

#include <QRegularExpression>

namespace quillery::plugins {

QString isbn13Of(const QString& code)
{
    QString digits = ISBNCD(code);
    // Only a 13-digit result with the 978 or 979 prefix is kept as it is.
    if (digits.size() == 13)
        return digits.startsWith(u"978") || digits.startsWith(u"979") ? digits : QString();
    if (digits.size() != 10)
        return {};
    // A 10-digit code loses its check digit and gains 978, and the EAN check is weighted 1,3,1,3…
    // over 12 digits: 0306406152 gives 978030640615, sum 93, check 7, so 9780306406157.
    digits = QStringLiteral("978") + digits.left(9);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

void setFirstEditionDate(RecordFields& fields, QStringView date)
{
    static const QRegularExpression separated(QStringLiteral("(\\d{4})(?:[.\\-/](\\d{1,2}))?(?:[.\\-/](\\d{1,2}))?"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})?$"));
    // NFKC turns full-width digits and separators into ASCII. The packed form is tried first,
    // because the unanchored separated pattern would read "20140408" as the year 2014 alone.
    const QString text = date.toString().normalized(QString::NormalizationForm_KC).trimmed();
    QRegularExpressionMatch m = packed.match(text);
    if (!m.hasMatch())
        m = separated.match(text);
    if (!m.hasMatch())
        return;
    // A missing or zero part becomes "**", any other is zero-padded: "2019.3" gives month "03" and
    // day "**".
    auto twoDigits = [](const QString& part) {
        const int value = part.toInt();
        return part.isEmpty() || value == 0 ? QStringLiteral("**") : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    fields[Item::FirstY] = m.captured(1);
    fields[Item::FirstM] = twoDigits(m.captured(2));
    fields[Item::FirstD] = twoDigits(m.captured(3));
}

QString recordLineOf(const RecordFields& fields)
{
    QuilleryRecord record;
    quillery_record_init(&record);
    // Only items that the SDK reports settable and that are non-empty are set. The returned line
    // is copied into a QString before free, and the record is cleared after use.
    for (int item = QUILLERY_ITEM_ISBN; item <= QUILLERY_LAST_ITEM; ++item)
        if (quillery_item_is_settable(item) && !fields[size_t(item)].isEmpty())
            quillery_record_set(&record, item, fields[size_t(item)].toUtf8().constData());
    char* line = quillery_record_line(&record);
    const QString text = QString::fromUtf8(line);
    free(line);
    quillery_record_clear(&record);
    return text;
}

QString priceDigits(QStringView price)
{
    // The first run of digits and commas is taken: "1,200 (税込)" gives "1200", and "￥２８００" gives
    // "2800" after NFKC.
    static const QRegularExpression amount(QStringLiteral("\\d[\\d,]*"));
    const QString text = price.toString().normalized(QString::NormalizationForm_KC);
    QString digits = amount.match(text).captured(0);
    digits.remove(u',');
    return digits;
}

}  // namespace quillery::plugins
