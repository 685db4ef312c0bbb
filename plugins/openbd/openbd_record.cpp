#include "openbd_record.h"

#include "collection/item_numbers.h"
#include "entry/name_and_reading_forms.h"
#include "record_mapping.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace quillery::plugins {
namespace {

using Fields = std::array<QString, kLastItem + 1>;

// ONIX objects that may come as one object or as an array of them.
QJsonArray asArray(const QJsonValue& v)
{
    if (v.isArray())
        return v.toArray();
    if (v.isObject())
        return QJsonArray{v};
    return {};
}

QString text(const QJsonValue& v)
{
    return v.toString().trimmed();
}

// The JPRO size codes of ProductFormDetail.
QString sizeName(const QString& code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("B108"), QStringLiteral("A5")},     {QStringLiteral("B109"), QStringLiteral("B5")},
        {QStringLiteral("B110"), QStringLiteral("B6")},     {QStringLiteral("B111"), QStringLiteral("文庫")},
        {QStringLiteral("B112"), QStringLiteral("新書")},   {QStringLiteral("B119"), QStringLiteral("四六")},
        {QStringLiteral("B120"), QStringLiteral("四六変形")}, {QStringLiteral("B121"), QStringLiteral("A4")},
        {QStringLiteral("B122"), QStringLiteral("A4変形")}, {QStringLiteral("B123"), QStringLiteral("A5変形")},
        {QStringLiteral("B124"), QStringLiteral("B5変形")}, {QStringLiteral("B125"), QStringLiteral("B6変形")},
        {QStringLiteral("B126"), QStringLiteral("AB")},     {QStringLiteral("B127"), QStringLiteral("B7")},
        {QStringLiteral("B128"), QStringLiteral("菊")},     {QStringLiteral("B129"), QStringLiteral("菊変形")},
        {QStringLiteral("B130"), QStringLiteral("B4")},
    };
    return names.value(code);
}

QString roleName(const QString& code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("A01"), QStringLiteral("著")},   {QStringLiteral("A12"), QStringLiteral("イラスト")},
        {QStringLiteral("A38"), QStringLiteral("原著")}, {QStringLiteral("B01"), QStringLiteral("編")},
        {QStringLiteral("B06"), QStringLiteral("訳")},   {QStringLiteral("B20"), QStringLiteral("監修")},
    };
    return names.value(code);
}

void setTitle(Fields& f, const QJsonObject& summary, const QJsonObject& descriptive)
{
    const QJsonObject element = asArray(descriptive[u"TitleDetail"][u"TitleElement"]).at(0).toObject();
    f[Item::Title] = text(element[u"TitleText"][u"content"]);
    if (f[Item::Title].isEmpty())
        f[Item::Title] = text(summary[u"title"]);
    f[Item::TitleKana] = kanaFieldForm(text(element[u"TitleText"][u"collationkey"]), f[Item::Title]);
    f[Item::SubTitle] = text(element[u"Subtitle"][u"content"]);
    f[Item::Volume] = text(summary[u"volume"]);
}

struct Contributor {
    QString name;
    QString reading;
    QString role;  // as the other-authors text names it
    bool writer = false;  // role A01: an author of the text
};

// The contributors of the ONIX part; without them, the summary's "name／role"
// list. The summary spells the roles as the book does ("著", "監修").
QList<Contributor> contributorsOf(const QJsonObject& summary, const QJsonObject& descriptive)
{
    const QJsonArray contributors = asArray(descriptive[u"Contributor"]);
    const QStringList summaryAuthors = text(summary[u"author"]).split(QRegularExpression(QStringLiteral("[ 　]+")),
                                                                     Qt::SkipEmptyParts);
    QList<Contributor> list;
    for (qsizetype i = 0; i < contributors.size(); ++i) {
        const QJsonObject c = contributors[i].toObject();
        Contributor person{text(c[u"PersonName"][u"content"]), text(c[u"PersonName"][u"collationkey"]), {}, false};
        if (person.name.isEmpty())
            continue;
        const QJsonArray roles = asArray(c[u"ContributorRole"]);
        for (const QJsonValue& role : roles)
            person.writer = person.writer || role.toString() == u"A01";
        person.role = roleName(roles.at(0).toString());
        if (contributors.size() == summaryAuthors.size() && summaryAuthors[i].contains(u'／'))
            person.role = summaryAuthors[i].section(u'／', 1);
        list.append(person);
    }
    if (contributors.isEmpty()) {
        for (const QString& entry : summaryAuthors) {
            const QString role = entry.section(u'／', 1);
            list.append({entry.section(u'／', 0, 0), QString(), role, role.isEmpty() || role == u"著"});
        }
    }
    return list;
}

// The writers (role A01) in their order become Author1 and Author2, then the
// others (editors, translators, supervisors) where a place is left. Everybody
// goes into OtherAuthor in the book's order, one per line, with the role.
void setAuthors(Fields& f, const QJsonObject& summary, const QJsonObject& descriptive)
{
    const QList<Contributor> people = contributorsOf(summary, descriptive);
    QList<Contributor> ranked;
    std::copy_if(people.begin(), people.end(), std::back_inserter(ranked), [](const Contributor& c) { return c.writer; });
    std::copy_if(people.begin(), people.end(), std::back_inserter(ranked), [](const Contributor& c) { return !c.writer; });
    for (qsizetype i = 0; i < ranked.size() && i < 2; ++i) {
        const QString name = authorNameForm(ranked[i].name);
        f[i == 0 ? Item::Author1 : Item::Author2] = name;
        f[i == 0 ? Item::Author1Kana : Item::Author2Kana] = kanaFieldForm(ranked[i].reading, name);
    }
    QStringList others;
    for (const Contributor& c : people) {
        const QString name = authorNameForm(c.name);
        others.append(c.role.isEmpty() ? name : name + u'／' + c.role);
    }
    f[Item::OtherAuthor] = others.join(QStringLiteral("\r\n"));
}

void setPublisher(Fields& f, const QJsonObject& summary, const QJsonObject& onix)
{
    const QJsonObject publishing = onix[u"PublishingDetail"].toObject();
    f[Item::Publication] = text(publishing[u"Imprint"][u"ImprintName"]);
    if (f[Item::Publication].isEmpty())
        f[Item::Publication] = text(summary[u"publisher"]);
    if (f[Item::Publication].isEmpty())
        f[Item::Publication] = text(publishing[u"Publisher"][u"PublisherName"]);

    const QJsonObject descriptive = onix[u"DescriptiveDetail"].toObject();
    for (const QJsonValue& e : asArray(descriptive[u"Collection"][u"TitleDetail"][u"TitleElement"])) {
        const QString level = e[u"TitleElementLevel"].toString();
        const QString name = text(e[u"TitleText"][u"content"]);
        if (level == u"02" && f[Item::Labels].isEmpty())
            f[Item::Labels] = name;
        else if (level == u"03" && f[Item::Series].isEmpty())
            f[Item::Series] = name;
    }
    if (!text(summary[u"series"]).isEmpty())
        f[Item::Series] = text(summary[u"series"]);
}

// One measurement in millimetres; 0 when the record gives none. Some
// records hold centimetres under the "mm" label ("15mm" for a book 15 cm
// high): no book is under 5 cm, so such a value is read as centimetres.
// Nor is any book 10 m long: a larger figure is a broken record, not a size.
double millimetres(const QJsonValue& measure)
{
    constexpr double kLongestBook = 10000;
    bool ok = false;
    double value = text(measure[u"Measurement"]).toDouble(&ok);
    if (!ok || !(value > 0))
        return 0;
    const QString unit = text(measure[u"MeasureUnitCode"]).toLower();
    if (unit == u"cm")
        value *= 10;
    else if (unit != u"mm" && !unit.isEmpty())
        return 0;  // inches and other units the collection does not write
    else if (value < 50)
        value *= 10;
    return value <= kLongestBook ? value : 0;
}

// The size as the library catalogues state it: the height in whole
// centimetres, rounded up; height × width when the width exceeds the height
// or is less than half of it. Empty when the record states no height.
QString measuredSize(const QJsonObject& descriptive)
{
    double height = 0, width = 0;
    for (const QJsonValue& m : asArray(descriptive[u"Measure"])) {
        const QString type = m[u"MeasureType"].toString();
        if (type == u"01")
            height = millimetres(m);
        else if (type == u"02")
            width = millimetres(m);  // "03" is the thickness
    }
    if (height <= 0)
        return {};
    const auto cm = [](double mm) { return QString::number(int(std::ceil(mm / 10 - 1e-9))); };
    if (width > 0 && (width > height || width * 2 < height))
        return cm(height) + u'×' + cm(width) + QStringLiteral("cm");
    return cm(height) + QStringLiteral("cm");
}

void setClassificationAndSize(Fields& f, const QJsonObject& descriptive)
{
    for (const QJsonValue& s : asArray(descriptive[u"Subject"]))
        if (s[u"SubjectSchemeIdentifier"].toString() == u"78")
            f[Item::KindCD] = text(s[u"SubjectCode"]);
    // The format's size name (A5, 四六, ...) says more than a measurement.
    f[Item::Size] = sizeName(descriptive[u"ProductFormDetail"].toString());
    if (f[Item::Size].isEmpty())
        f[Item::Size] = measuredSize(descriptive);
    for (const QJsonValue& e : asArray(descriptive[u"Extent"]))
        if (e[u"ExtentType"].toString() == u"11")
            f[Item::Page] = text(e[u"ExtentValue"]);
}

void setSupplyAndText(Fields& f, const QJsonObject& summary, const QJsonObject& onix)
{
    const QJsonArray prices = asArray(onix[u"ProductSupply"][u"SupplyDetail"][u"Price"]);
    if (!prices.isEmpty())
        f[Item::Price] = text(prices[0][u"PriceAmount"]);
    f[Item::FrontCover] = text(summary[u"cover"]);
    QString blurb, description;
    for (const QJsonValue& t : asArray(onix[u"CollateralDetail"][u"TextContent"])) {
        const QString type = t[u"TextType"].toString();
        if (type == u"03")
            description = text(t[u"Text"]);
        else if (type == u"02")
            blurb = text(t[u"Text"]);
    }
    QString memo = description.isEmpty() ? blurb : description;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    f[Item::Memo] = memo;
}

}  // namespace

std::optional<QJsonObject> findOpenBdEntry(const QByteArray& answer, const QString& isbn)
{
    const QString wanted = isbn13Of(isbn);
    if (wanted.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(answer);
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject entry = v.toObject();
        if (!entry.isEmpty() && isbn13Of(entry[u"summary"][u"isbn"].toString()) == wanted)
            return entry;
    }
    return std::nullopt;
}

QString openBdRecordLine(const QJsonObject& entry)
{
    Fields f;
    const QJsonObject summary = entry[u"summary"].toObject();
    const QJsonObject onix = entry[u"onix"].toObject();
    const QJsonObject descriptive = onix[u"DescriptiveDetail"].toObject();
    f[Item::ISBN] = text(summary[u"isbn"]);
    setTitle(f, summary, descriptive);
    setAuthors(f, summary, descriptive);
    setPublisher(f, summary, onix);
    setClassificationAndSize(f, descriptive);
    QString date = text(summary[u"pubdate"]);
    for (const QJsonValue& d : asArray(onix[u"PublishingDetail"][u"PublishingDate"]))
        if (d[u"PublishingDateRole"].toString() == u"01" && !text(d[u"Date"]).isEmpty() && date.isEmpty())
            date = text(d[u"Date"]);
    setFirstEditionDate(f, date);
    setSupplyAndText(f, summary, onix);
    return recordLineOf(f);
}

}  // namespace quillery::plugins
