/*
 * Reads an NDL SRU answer carrying dcndl records into record fields. readRecords finds each
 * dcndl:BibResource, given either inline or as escaped text inside recordData. readBook hands each
 * property, read whole by readProperty, to take, which folds it into a Book. fieldsOf maps a Book
 * to fields: it splits titles, orders and reads names, takes roles from dc:creator statements and
 * picks the fuller date. ndlRecordLine keeps the first titled record whose ISBN-13 matches.
 */
#include "ndl_record.h"

#include "entry/name_and_reading_forms.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

namespace quillery::plugins {
namespace {

// Elements are matched by these namespace URIs, so the prefixes an answer uses do not matter.
constexpr QStringView kRdf = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr QStringView kDc = u"http://purl.org/dc/elements/1.1/";
constexpr QStringView kDcterms = u"http://purl.org/dc/terms/";
constexpr QStringView kDcndl = u"http://ndl.go.jp/dcndl/terms/";

// One property of a record: its own text, where it points, and for a
// resource described inside it (rdf:Description, foaf:Agent) the first text
// of each of that resource's properties by local name.
struct Property {
    // ns and name are the namespace URI and local name; resource and datatype are the rdf
    // attributes, empty when absent.
    QString ns;
    QString name;
    QString text;
    QString resource;
    QString datatype;
    QHash<QString, QString> parts;

    bool is(QStringView wantedNs, QStringView wantedName) const { return ns == wantedNs && name == wantedName; }
    QString part(const QString& local) const { return parts.value(local); }
    // rdf:value of a described resource, else the property's own text.
    QString value() const { return parts.contains(QStringLiteral("value")) ? part(QStringLiteral("value")) : text.trimmed(); }
};

// A structured creator: its heading as catalogued ("佐伯, 泰英, 1942-") and the reading heading, empty
// when there is none.
struct Agent {
    QString name;
    QString reading;
};

// Raw values from one BibResource. Single-valued fields keep the first non-blank value, while
// creators, statements and subjects collect every one.
struct Book {
    QString isbn;
    QString title;
    QString plainTitle;  // dcterms:title, when the described title is missing
    QString titleReading;
    QString volume;
    QString series;
    QList<Agent> creators;
    QStringList statements;  // dc:creator: "佐伯泰英 著"
    QString publisher;
    QString date;
    QString issued;
    QString price;
    QString extent;
    QHash<QString, QString> ndc;  // "ndc10" -> "913.6"
    QStringList subjects;
};

// Reads the property at the reader's start element up to its end element.
Property readProperty(QXmlStreamReader& xml)
{
    Property p;
    p.ns = xml.namespaceUri().toString();
    p.name = xml.name().toString();
    p.resource = xml.attributes().value(kRdf.toString(), QStringLiteral("resource")).toString();
    p.datatype = xml.attributes().value(kRdf.toString(), QStringLiteral("datatype")).toString();
    // depth starts at 1 for the property itself, so the loop stops at its own end tag and leaves
    // the reader there. Text directly under the property goes to text, deeper text to the
    // innermost element open.
    int depth = 1;
    QString leaf, leafText;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // A nested start replaces leaf. In a described title, rdf:value and transcription each
            // store their text under their own local name. At the wrapper's end, leaf is already
            // cleared, so nothing is stored for it.
            leaf = xml.name().toString();
            leafText.clear();
            break;
        case QXmlStreamReader::Characters:
            (depth == 1 ? p.text : leafText) += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            // The first occurrence of a local name wins; a second transcription is ignored.
            if (!leaf.isEmpty() && !p.parts.contains(leaf))
                p.parts.insert(leaf, leafText.trimmed());
            leaf.clear();
            break;
        default:
            break;
        }
    }
    return p;
}

void takeClassification(Book& b, const Property& p)
{
    // A class given as an address, …/class/ndc10/913.6, stores ndc10 → 913.6. One typed by a
    // datatype ending in /NDC9 stores ndc9 → its text. A subject with neither is kept once as a
    // heading.
    static const QRegularExpression byAddress(QStringLiteral("/class/(ndc\\d*)/([^/]+)$"));
    static const QRegularExpression byType(QStringLiteral("/(NDC\\d*)$"));
    if (const QRegularExpressionMatch m = byAddress.match(p.resource); m.hasMatch()) {
        b.ndc.insert(m.captured(1), m.captured(2));
    } else if (const QRegularExpressionMatch t = byType.match(p.datatype); t.hasMatch()) {
        b.ndc.insert(t.captured(1).toLower(), p.text.trimmed());
    } else if (p.resource.isEmpty() && p.datatype.isEmpty() && !p.value().isEmpty()
               && !b.subjects.contains(p.value())) {
        b.subjects.append(p.value());
    }
}

void take(Book& b, const Property& p)
{
    // setOnce fills a field only while it is empty, so the first non-blank value wins and a blank
    // one leaves room for a later one.
    auto setOnce = [](QString& field, const QString& value) {
        if (field.isEmpty())
            field = value.trimmed();
    };
    // Only identifiers whose datatype ends in /ISBN count; other dcterms:identifier values are
    // ignored.
    if (p.is(kDcterms, u"identifier") && p.datatype.endsWith(u"/ISBN")) {
        setOnce(b.isbn, p.text);
    } else if (p.is(kDc, u"title")) {
        setOnce(b.title, p.value());
        setOnce(b.titleReading, p.part(QStringLiteral("transcription")));
    } else if (p.is(kDcterms, u"title")) {
        setOnce(b.plainTitle, p.text);
    } else if (p.is(kDcndl, u"volume")) {
        setOnce(b.volume, p.value());
    } else if (p.is(kDcndl, u"seriesTitle")) {
        setOnce(b.series, p.value());
    } else if (p.is(kDcterms, u"creator")) {
        // A described agent's name part is preferred over the plain text, and its transcription,
        // if any, is kept as the reading.
        const QString name = p.parts.contains(QStringLiteral("name")) ? p.part(QStringLiteral("name")) : p.text.trimmed();
        if (!name.isEmpty())
            b.creators.append({name, p.part(QStringLiteral("transcription"))});
    } else if (p.is(kDc, u"creator")) {
        if (!p.text.trimmed().isEmpty())
            b.statements.append(p.text.trimmed());
    } else if (p.is(kDcterms, u"publisher")) {
        setOnce(b.publisher, p.parts.contains(QStringLiteral("name")) ? p.part(QStringLiteral("name")) : p.text);
    } else if (p.is(kDcterms, u"date")) {
        setOnce(b.date, p.text);
    } else if (p.is(kDcterms, u"issued")) {
        setOnce(b.issued, p.text);
    } else if (p.is(kDcndl, u"price")) {
        setOnce(b.price, p.text);
    } else if (p.is(kDcterms, u"extent")) {
        setOnce(b.extent, p.text);
    } else if (p.is(kDcterms, u"subject") || p.is(kDc, u"subject")) {
        takeClassification(b, p);
    }
}

// Reads a dcndl:BibResource from its start element to its end element.
Book readBook(QXmlStreamReader& xml)
{
    Book b;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break;  // each property was read whole: this is the resource's end
        if (xml.isStartElement())
            take(b, readProperty(xml));
    }
    return b;
}

// Collects the records of an answer. A record packed as a string is read
// again from its text (only one level deep: a string inside a string is no
// record). False when the XML is malformed or cut off.
bool readRecords(QXmlStreamReader& xml, QList<Book>& books, bool packed)
{
    bool inRecordData = false;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.namespaceUri() == kDcndl && xml.name() == u"BibResource") {
                books.append(readBook(xml));
                continue;
            }
            // An element inside recordData: the record came as XML.
            inRecordData = !packed && xml.name() == u"recordData";
            text.clear();
        } else if (xml.isCharacters() && inRecordData) {
            text += xml.text();
        } else if (xml.isEndElement() && inRecordData) {
            // At recordData's end, the gathered text is parsed as a document of its own with
            // packed true, so recordData inside it is not unpacked again. An error there fails the
            // whole answer.
            inRecordData = false;
            if (!text.trimmed().isEmpty()) {
                QXmlStreamReader inner(text);
                if (!readRecords(inner, books, true))
                    return false;
            }
        }
    }
    // A cut-off answer ends with a premature-end error, so it reports failure.
    return !xml.hasError();
}

std::pair<QString, QString> splitOnce(const QString& text, QStringView separator)
{
    // Only the first separator splits: "A : B : C" gives "A" and "B : C"; without one, the second
    // part is empty.
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {text.trimmed(), QString()};
    return {text.left(at).trimmed(), text.mid(at + separator.size()).trimmed()};
}

bool isCjk(const QString& text)
{
    // Any character at U+2E80 or above counts, which includes kana, ideographs and full-width
    // forms.
    for (QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

// "佐伯, 泰英, 1942-" -> the name's parts without the years.
QStringList nameParts(const QString& heading)
{
    // Parts made only of digits, blanks, "?", "." and "-" after NFKC are dropped as life years:
    // "Twain, Mark, 1835-1910" keeps Twain and Mark.
    static const QRegularExpression years(QStringLiteral("^[\\d\\s?.\\-]+$"));
    QStringList parts;
    for (const QString& part : heading.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty() && !years.match(trimmed.normalized(QString::NormalizationForm_KC)).hasMatch())
            parts.append(trimmed);
    }
    return parts;
}

// Japanese names family name first ("佐伯泰英"), others given name first
// ("Mark Twain"), in the names' one form: a comma cannot stay in a field of
// the collection line.
QString personName(const QString& heading)
{
    QStringList parts = nameParts(heading);
    // A non-CJK heading with several parts moves its first part last, so "Twain, Mark" becomes
    // "Mark Twain". A CJK or one-part heading keeps its order, and the joined text then goes
    // through authorNameForm.
    if (!isCjk(parts.value(0)) && parts.size() > 1)
        parts.move(0, parts.size() - 1);
    return authorNameForm(parts.join(u' '));
}

QString personReading(const QString& heading, const QString& name)
{
    // The reading is split the same way but never reordered, then passed with the name to
    // kanaFieldForm.
    return kanaFieldForm(nameParts(heading).join(u' '), name);
}

QString withoutBlanks(QString text)
{
    // Half-width and ideographic spaces and commas are removed, so "佐伯, 泰英" and "佐伯泰英 著" compare
    // on the bare name.
    text.remove(u' ').remove(u'　').remove(u',');
    return text;
}

// The role the statement of responsibility gives a person: "佐伯泰英 著"
// says 著 of 佐伯泰英.
QString roleOf(const QString& heading, const QStringList& statements)
{
    const QString compact = withoutBlanks(nameParts(heading).join(QString()));
    for (const QString& statement : statements) {
        const QStringList words = statement.split(QRegularExpression(QStringLiteral("[ 　]+")), Qt::SkipEmptyParts);
        // With heading "佐伯, 泰英, 1942-", compact is 佐伯泰英. The statement "佐伯泰英 著" contains it, and
        // its last word 著 is short and is not the name, so the role is 著. A last word longer than
        // four UTF-16 units is never a role.
        if (words.size() > 1 && withoutBlanks(statement).contains(compact) && !words.last().contains(compact)
            && words.last().size() <= 4)
            return words.last();
    }
    return {};
}

void setAuthors(RecordFields& f, const Book& b)
{
    QStringList others;
    // Only the first two creators fill Author1 and Author2 with their readings. Every creator goes
    // to OtherAuthor, followed by ／ and a role when a statement names one.
    for (qsizetype i = 0; i < b.creators.size(); ++i) {
        const QString name = personName(b.creators[i].name);
        if (i < 2) {
            f[i == 0 ? Item::Author1 : Item::Author2] = name;
            f[i == 0 ? Item::Author1Kana : Item::Author2Kana] = personReading(b.creators[i].reading, name);
        }
        const QString role = roleOf(b.creators[i].name, b.statements);
        others.append(role.isEmpty() ? name : name + u'／' + role);
    }
    if (b.creators.isEmpty()) {
        // Only the statements: "名前 役割" each.
        for (const QString& statement : b.statements) {
            QStringList words = statement.split(QRegularExpression(QStringLiteral("[ 　]+")), Qt::SkipEmptyParts);
            // A one-word statement has no role, and a last word longer than four units stays part
            // of the name.
            const QString role = words.size() > 1 && words.last().size() <= 4 ? words.takeLast() : QString();
            const QString name = authorNameForm(words.join(u' '));
            if (f[Item::Author1].isEmpty())
                f[Item::Author1] = name;
            else if (f[Item::Author2].isEmpty())
                f[Item::Author2] = name;
            others.append(role.isEmpty() ? name : name + u'／' + role);
        }
    }
    f[Item::OtherAuthor] = others.join(QStringLiteral("\r\n"));
}

// "303p ; 16cm": the page count and the height.
void setExtent(RecordFields& f, const QString& extent)
{
    static const QRegularExpression pages(QStringLiteral("(\\d+)\\s*[pP]"));
    static const QRegularExpression height(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*cm"));
    const QString text = extent.normalized(QString::NormalizationForm_KC);
    // Page is always overwritten, and stays empty without a number before p. "303p ; 16cm" gives
    // 303 and 16cm, and NFKC first turns full-width digits and ㎝ into ASCII.
    f[Item::Page] = pages.match(text).captured(1);
    if (const QString cm = height.match(text).captured(1); !cm.isEmpty())
        f[Item::Size] = cm + QStringLiteral("cm");
}

qsizetype digitCount(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString classificationText(const QHash<QString, QString>& ndc)
{
    // The newest scheme wins: with ndc10 and ndc9 both present, the note is "NDC10 913.6".
    for (const char16_t* scheme : {u"ndc10", u"ndc9", u"ndc8", u"ndc"}) {
        const QString key = QString::fromUtf16(scheme);
        if (!ndc.value(key).isEmpty())
            return key.toUpper() + u' ' + ndc.value(key);
    }
    return {};
}

RecordFields fieldsOf(const Book& b, const QString& thumbnailBase)
{
    RecordFields f;
    const QString isbn13 = isbn13Of(b.isbn);
    // An ISBN that isbn13Of rejects is still kept, hyphens removed.
    f[Item::ISBN] = isbn13.isEmpty() ? QString(b.isbn).remove(u'-') : isbn13;
    // The described dc:title is preferred over dcterms:title. " : " separates title and subtitle,
    // and the reading is cut at the same separator.
    const auto [title, subtitle] = splitOnce(b.title.isEmpty() ? b.plainTitle : b.title, u" : ");
    f[Item::Title] = title;
    f[Item::SubTitle] = subtitle;
    f[Item::TitleKana] = kanaFieldForm(splitOnce(b.titleReading, u" : ").first, title);
    f[Item::Volume] = b.volume;
    // Only the series name before " ; " is kept.
    f[Item::Series] = splitOnce(b.series, u" ; ").first;
    setAuthors(f, b);
    f[Item::Publication] = b.publisher;
    // The date with more digits wins: date "2014" and issued "2014-04-08" give the latter, and a
    // tie takes issued.
    setFirstEditionDate(f, digitCount(b.date) > digitCount(b.issued) ? b.date : b.issued);
    f[Item::Price] = priceDigits(b.price);
    setExtent(f, b.extent);
    f[Item::BaseNote1] = classificationText(b.ndc);
    f[Item::BaseNote2] = b.subjects.join(QStringLiteral("\r\n"));
    // A cover address is built only from a valid ISBN-13 and a non-empty base:
    // base/thumbnail/<isbn13>.jpg.
    if (!isbn13.isEmpty() && !thumbnailBase.isEmpty())
        f[Item::FrontCover] = thumbnailBase + QStringLiteral("/thumbnail/") + isbn13 + QStringLiteral(".jpg");
    return f;
}

}  // namespace

QList<RecordFields> ndlRecords(const QByteArray& answer, const QString& thumbnailBase)
{
    QList<Book> books;
    QXmlStreamReader xml(answer);
    // Any XML error, even after some books were read, gives no records at all.
    if (!readRecords(xml, books, false))
        return {};
    QList<RecordFields> records;
    for (const Book& b : books)
        records.append(fieldsOf(b, thumbnailBase));
    return records;
}

std::optional<QString> ndlRecordLine(const QByteArray& answer, const QString& isbn, const QString& thumbnailBase)
{
    const QString wanted = isbn13Of(isbn);
    if (wanted.isEmpty())
        return std::nullopt;
    for (const RecordFields& f : ndlRecords(answer, thumbnailBase))
        if (isbn13Of(f[Item::ISBN]) == wanted && !f[Item::Title].isEmpty())
            return recordLineOf(f);
    return std::nullopt;
}

}  // namespace quillery::plugins
