/*
 * Normalises one import line into the collection layout. Both paths split the line's comma text
 * into a list indexed through columnOfItem, fill in or move values, and run cleanImportFields
 * last, so every value is replaced and trimmed after all defaults and conversions.
 * joinImportFields turns the list back into comma text. The fills test isEmpty before the trim, so
 * a field of blanks only counts as filled for them.
 */
#include "exchange/import_line.h"

#include "collection/comma_text.h"
#include "collection/item_numbers.h"

namespace quillery {
namespace {

// Ver1 lines of at least this many fields carry the long layout.
constexpr qsizetype kVer1LongFields = 18;
// The last field each layout reads, so a line must hold one more.
constexpr qsizetype kVer1LongNeeds = 37;
// The short layout reads up to v[16] and the long one up to v[36]. A 17-field line is therefore
// short and accepted, while 18 to 36 fields are long and refused.
constexpr qsizetype kVer1ShortNeeds = 17;
// Items 1..68, then two empty fields.
constexpr qsizetype kVer1ResultFields = kLastItem + 2;

// Indexes without a bounds check, so the list must already reach the item's column.
QString& fieldOf(ImportFields& fields, int item) { return fields[columnOfItem(item)]; }

QString trimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    // When nothing is trimmed the text is returned as it is.
    return begin == 0 && end == text.size() ? text : text.sliced(begin, end - begin);
}

// True when Size took the code's form name.
bool fillFromClassification(ImportFields& f, const ImportRules& rules)
{
    const QString& code = fieldOf(f, Item::KindCD);
    if (code.isEmpty())
        return false;
    // Kind and Size are each filled only when empty. The result is true only when Size was empty
    // and the form name is not empty.
    const ClassificationNames names = rules.classification.KindCDSet(code);
    if (fieldOf(f, Item::Kind).isEmpty())
        fieldOf(f, Item::Kind) = names.subject;
    if (!fieldOf(f, Item::Size).isEmpty())
        return false;
    fieldOf(f, Item::Size) = names.form;
    return !names.form.isEmpty();
}

void fillEntryDefaults(ImportFields& f, const EntryDefaults& defaults)
{
    const auto fillEmpty = [&](int item, const QString& value) {
        if (fieldOf(f, item).isEmpty())
            fieldOf(f, item) = value;
    };
    // Tax1 and Tax2 share the one tax default.
    fillEmpty(Item::Purachase, defaults.purchase);
    fillEmpty(Item::Tax1, defaults.tax);
    fillEmpty(Item::Tax2, defaults.tax);
    fillEmpty(Item::Read, defaults.read);
}

void padMonthsAndDays(ImportFields& f)
{
    // For each date, month and day: "3" becomes "03"; empty and two-character values stay as they
    // are.
    for (int year : kDateYearItems)
        for (int item : {year + 1, year + 2})
            if (fieldOf(f, item).size() == 1)
                fieldOf(f, item).prepend(u'0');
}

// "YYYY/MM/DD" into the three date items starting at `yearItem`; parts
// beyond the end of a shorter text stay empty.
void splitVer1Date(ImportFields& f, int yearItem, const QString& date)
{
    // mid past the end gives empty text: "2001/04/09" gives "2001", "04", "09", and "2001" gives
    // "2001", "", "".
    fieldOf(f, yearItem) = date.mid(0, 4);
    fieldOf(f, yearItem + 1) = date.mid(5, 2);
    fieldOf(f, yearItem + 2) = date.mid(8, 2);
}

QString ver1Purchase(const QString& v)
{
    if (v == u"1")
        return QStringLiteral("購入");
    if (v == u"0")
        return QStringLiteral("未購入");
    // Any other value, empty included, gives the third state.
    return QStringLiteral("その他");
}

// Only "1" counts as read.
QString ver1Read(const QString& v) { return v == u"1" ? QStringLiteral("既読") : QStringLiteral("未読"); }

void moveVer1LongFields(ImportFields& f, const QStringList& v, const ImportRules& rules)
{
    fieldOf(f, Item::ISBN) = v[20];
    fieldOf(f, Item::SubTitle) = v[19];
    fieldOf(f, Item::Volume) = v[18];
    fieldOf(f, Item::Link) = v[32];
    fieldOf(f, Item::Purachase) = ver1Purchase(v[22]);
    fieldOf(f, Item::Price) = v[23];
    fieldOf(f, Item::Tax1) = v[24];
    fieldOf(f, Item::PurchasePrice) = v[25];
    fieldOf(f, Item::Tax2) = v[26];
    splitVer1Date(f, Item::FirstY, v[27]);
    // The edition number is followed by the edition name, e.g. "3" + editionName; an empty v[28]
    // still yields the name alone.
    fieldOf(f, Item::Edition) = v[28] + rules.editionName;
    splitVer1Date(f, Item::EditionY, v[29]);
    splitVer1Date(f, Item::ScheduleY, v[30]);
    fieldOf(f, Item::Page) = v[21];
    fieldOf(f, Item::Memo) = v[31];
    fieldOf(f, Item::DetailsNote1) = v[33];
    fieldOf(f, Item::DetailsNote2) = v[34];
    fieldOf(f, Item::Read) = ver1Read(v[36]);
    splitVer1Date(f, Item::Date1Y, v[35]);
    fieldOf(f, Item::OtherNote3) = v[13];
}

void moveVer1CommonFields(ImportFields& f, const QStringList& v)
{
    // The common fields come from v[1] to v[11] and v[15], v[16], which the short layout's length
    // check covers.
    fieldOf(f, Item::Title) = v[1];
    fieldOf(f, Item::TitleKana) = v[2];
    fieldOf(f, Item::Author1) = v[3];
    fieldOf(f, Item::Author1Kana) = v[4];
    fieldOf(f, Item::OtherAuthor) = v[5];
    fieldOf(f, Item::KindCD) = v[6];
    fieldOf(f, Item::Kind) = v[7];
    fieldOf(f, Item::Publication) = v[9];
    fieldOf(f, Item::Labels) = v[10];
    fieldOf(f, Item::Series) = v[11];
    fieldOf(f, Item::Size) = v[8];
    fieldOf(f, Item::BaseNote1) = v[15];
    fieldOf(f, Item::BaseNote2) = v[16];
}

}  // namespace

void cleanImportFields(ImportFields& fields)
{
    for (QString& field : fields) {
        // Replacement comes before trimming, and the replacements are not blanks: ` "a", ` becomes
        // `”a”，`.
        field.replace(u'"', u'”').replace(u',', u'，');
        field = trimmedBlanks(field);
    }
}

QString joinImportFields(const ImportFields& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        appendCommaTextField(line, fields[i]);
    }
    return line;
}

std::optional<ImportFields> normaliseCurrentLine(QStringView line, const ImportRules& rules,
                                                 bool* sizeFromClassification)
{
    ImportFields f = splitCommaText(line);
    // Too short gives nothing, so the caller can report this line.
    if (f.size() < kMinimumLineFields)
        return std::nullopt;
    if (fieldOf(f, Item::Volume).isEmpty())
        fieldOf(f, Item::Volume) = rules.singleVolumeMarker;
    const bool sizeFilled = fillFromClassification(f, rules);
    if (sizeFromClassification)
        *sizeFromClassification = sizeFilled;
    fillEntryDefaults(f, rules.entryDefaults);
    // Whatever the file held in this item is dropped.
    fieldOf(f, Item::UKNO).clear();
    padMonthsAndDays(f);
    cleanImportFields(f);
    return f;
}

std::optional<ImportFields> convertVer1Line(QStringView line, const ImportRules& rules)
{
    const QStringList v = splitCommaText(line);
    const bool isLong = v.size() >= kVer1LongFields;
    if (v.size() < (isLong ? kVer1LongNeeds : kVer1ShortNeeds))
        return std::nullopt;
    // The list is sized for every item, so the short layout also has all columns; unmapped items
    // stay empty, and no entry defaults are filled here.
    ImportFields f(kVer1ResultFields);
    moveVer1CommonFields(f, v);
    if (isLong)
        moveVer1LongFields(f, v, rules);
    cleanImportFields(f);
    return f;
}

}  // namespace quillery
