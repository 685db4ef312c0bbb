#include "openbd_record.h"

#include "collection/item_numbers.h"
#include "collection/record_line.h"
#include "entry/readings.h"
#include "record_mapping.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <array>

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
    f[Item::TitleKana] = halfWidthKatakana(text(element[u"TitleText"][u"collationkey"]));
    f[Item::SubTitle] = text(element[u"Subtitle"][u"content"]);
    f[Item::Volume] = text(summary[u"volume"]);
}

// Names with readings into Author1 and Author2; everybody with a role into
// OtherAuthor, one per line ("name／role"), as the summary spells them.
void setAuthors(Fields& f, const QJsonObject& summary, const QJsonObject& descriptive)
{
    const QJsonArray contributors = asArray(descriptive[u"Contributor"]);
    const QStringList summaryAuthors = text(summary[u"author"]).split(QRegularExpression(QStringLiteral("[ 　]+")),
                                                                     Qt::SkipEmptyParts);
    QStringList others;
    for (qsizetype i = 0; i < contributors.size(); ++i) {
        const QJsonObject c = contributors[i].toObject();
        const QString name = text(c[u"PersonName"][u"content"]);
        if (name.isEmpty())
            continue;
        if (i < 2) {
            f[i == 0 ? Item::Author1 : Item::Author2] = name;
            f[i == 0 ? Item::Author1Kana : Item::Author2Kana] = halfWidthKatakana(text(c[u"PersonName"][u"collationkey"]));
        }
        QString role = roleName(asArray(c[u"ContributorRole"]).at(0).toString());
        if (contributors.size() == summaryAuthors.size() && summaryAuthors[i].contains(u'／'))
            role = summaryAuthors[i].section(u'／', 1);
        others.append(role.isEmpty() ? name : name + u'／' + role);
    }
    if (contributors.isEmpty() && !summaryAuthors.isEmpty()) {
        f[Item::Author1] = summaryAuthors[0].section(u'／', 0, 0);
        if (summaryAuthors.size() > 1)
            f[Item::Author2] = summaryAuthors[1].section(u'／', 0, 0);
        others = summaryAuthors;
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

void setClassificationAndSize(Fields& f, const QJsonObject& descriptive)
{
    for (const QJsonValue& s : asArray(descriptive[u"Subject"]))
        if (s[u"SubjectSchemeIdentifier"].toString() == u"78")
            f[Item::KindCD] = text(s[u"SubjectCode"]);
    f[Item::Size] = sizeName(descriptive[u"ProductFormDetail"].toString());
    if (f[Item::Size].isEmpty()) {
        QString height, width;
        for (const QJsonValue& m : asArray(descriptive[u"Measure"])) {
            const QString value = text(m[u"Measurement"]) + text(m[u"MeasureUnitCode"]);
            (m[u"MeasureType"].toString() == u"01" ? height : width) = value;
        }
        if (!height.isEmpty())
            f[Item::Size] = width.isEmpty() ? height : height + u'×' + width;
    }
    for (const QJsonValue& e : asArray(descriptive[u"Extent"]))
        if (e[u"ExtentType"].toString() == u"11")
            f[Item::Page] = text(e[u"ExtentValue"]);
}

// "20140408", "2014-04", "201404", "2014" -> year, month ("**"), day ("**").
void setPublicationDate(Fields& f, const QString& date)
{
    QString digits = date;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.size() < 4)
        return;
    f[Item::FirstY] = digits.left(4);
    f[Item::FirstM] = digits.size() >= 6 ? digits.mid(4, 2) : QStringLiteral("**");
    f[Item::FirstD] = digits.size() >= 8 ? digits.mid(6, 2) : QStringLiteral("**");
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
    setPublicationDate(f, date);
    setSupplyAndText(f, summary, onix);
    return recordLineFromFields(f);
}

}  // namespace quillery::plugins
