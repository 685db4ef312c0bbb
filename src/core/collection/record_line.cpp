#include "collection/record_line.h"

#include "collection/comma_text.h"

#include <vector>

namespace quillery {
namespace {

constexpr QStringView kLineBreakMark = u"$$";

bool isMultiLineColumn(int column) { return isMultiLineItem(itemOfColumn(column)); }

// The override a candidate gets for `column` from the entry defaults, if any.
std::optional<QString> defaultForColumn(int column, const EntryDefaults& d)
{
    switch (itemOfColumn(column)) {
    case Item::Purachase: return d.purchase;
    case Item::Tax1:
    case Item::Tax2: return d.tax;
    case Item::Read: return d.read;
    case Item::Date4Y: return d.dateOut ? std::optional(d.today.toString(u"yyyy")) : std::nullopt;
    case Item::Date4M: return d.dateOut ? std::optional(d.today.toString(u"MM")) : std::nullopt;
    case Item::Date4D: return d.dateOut ? std::optional(d.today.toString(u"dd")) : std::nullopt;
    default: return std::nullopt;
    }
}

// Whether a field can go into the line as it is: no line break, no ASCII
// double quote or comma, no blank or control character that would need
// quotes. Most fields are like that.
bool isPlainField(QStringView value)
{
    for (QChar c : value)
        if (c.unicode() <= 0x20 || c == u'"' || c == u',')
            return false;
    return true;
}

// A field text as the line stores it. A line break cannot live inside a line:
// in the multi-line fields every break (CR LF, or a lone CR or LF) becomes
// "$$"; in the others it becomes a blank.
// Whether the field holds a character the line cannot keep as it is.
bool needsReplacing(QStringView value)
{
    for (QChar c : value)
        if (c == u'\r' || c == u'\n' || c == u'"' || c == u',')
            return true;
    return false;
}

QString replacedForLine(QStringView value, bool multiLine)
{
    QString s;
    s.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            s += multiLine ? kLineBreakMark : QStringView(u" ");
        } else if (c == u'"') {
            s += u'\u201D';
        } else if (c == u',') {
            s += u'\uFF0C';
        } else {
            s += c;
        }
    }
    return s;
}

void appendStoredField(QString& out, QStringView value, bool multiLine, bool trim)
{
    if (isPlainField(value)) {
        out += value;
        return;
    }
    // Only a field with characters to replace needs a copy of its own.
    QString replaced;
    QStringView kept = value;
    if (needsReplacing(value)) {
        replaced = replacedForLine(value, multiLine);
        kept = replaced;
    }
    if (trim) {
        qsizetype b = 0, e = kept.size();
        while (b < e && isBlankOrControl(kept[b]))
            ++b;
        while (e > b && isBlankOrControl(kept[e - 1]))
            --e;
        kept = kept.sliced(b, e - b);
    }
    appendCommaTextField(out, kept);
}

template <typename TextOf>
void appendLine(QString& out, TextOf&& textOf, RecordLineOptions options)
{
    for (int column = 0; column < kLineColumns; ++column) {
        if (column > 0)
            out += u',';
        if (column >= kStoredColumns || itemOfColumn(column) == Item::Count)
            continue;
        appendStoredField(out, textOf(itemOfColumn(column)), isMultiLineColumn(column), options.trimFields);
    }
}

}  // namespace

namespace {

// The texts of a line by column, as views into the line where they can be
// and into `owned` otherwise. The number of fields the line has.
qsizetype readColumns(QStringView line, const EntryDefaults* defaults, std::array<QStringView, kStoredColumns>& columns,
                      std::vector<QString>& owned)
{
    // Texts that do not live in the line itself: fields whose doubled quotes
    // were undone (the reader reuses its scratch) and forced defaults.
    auto keep = [&](QString text) {
        owned.push_back(std::move(text));
        return QStringView(owned.back());
    };
    const QChar* lineBegin = line.data();
    const QChar* lineEnd = lineBegin + line.size();
    return forEachCommaTextField(line, [&](qsizetype column, QStringView text) {
        if (column >= kStoredColumns)
            return false;
        const int item = itemOfColumn(int(column));
        if (item == Item::Count)
            return true;
        if (!text.isEmpty() && (text.data() < lineBegin || text.data() >= lineEnd))
            text = keep(text.toString());
        if (defaults) {
            if (std::optional<QString> forced = defaultForColumn(int(column), *defaults))
                text = keep(std::move(*forced));
        }
        if (item == Item::UKNO && (text.isEmpty() || text == u"-----"))
            text = u"0";
        columns[size_t(column)] = text;
        return true;
    });
}

}  // namespace

bool ParseRecordLine(int recordNumber, TBase& record, QStringView line, const EntryDefaults* defaults)
{
    record.BRNO = recordNumber;
    record.Count = 0;
    std::array<QStringView, kStoredColumns> columns{};
    std::vector<QString> owned;
    const qsizetype fields = readColumns(line, defaults, columns, owned);
    record.assignColumns(columns);
    return fields >= kMinimumLineFields;
}

bool ParseRecordLineInBlock(int recordNumber, TBase& record, const QString& block, char16_t* writable,
                            qsizetype begin, qsizetype length)
{
    record.BRNO = recordNumber;
    record.Count = 0;
    std::array<QStringView, kStoredColumns> columns{};
    std::vector<QString> owned;
    const qsizetype fields = readColumns(QStringView(block).sliced(begin, length), nullptr, columns, owned);
    if (fields < kMinimumLineFields)
        return false;
    if (!record.assignColumnsInBlock(columns, block, writable, begin, length))
        record.assignColumns(columns);
    return true;
}

void appendRecordLine(QString& out, const TBase& record, RecordLineOptions options)
{
    appendLine(out, [&](int item) { return record.text(item); }, options);
}

QString recordLine(const TBase& record, RecordLineOptions options)
{
    QString out;
    out.reserve(record.textLength() + kLineColumns + 16);
    appendRecordLine(out, record, options);
    return out;
}

QString recordLineFromFields(const std::array<QString, kLastItem + 1>& fields, RecordLineOptions options)
{
    qsizetype length = 0;
    for (const QString& f : fields)
        length += f.size();
    QString out;
    // Room for the texts, the commas and the quotes of a few fields.
    out.reserve(length + 4 * kLineColumns);
    appendLine(out, [&](int item) { return QStringView(fields[size_t(item)]); }, options);
    return out;
}

bool isStorableRecordLine(QStringView line)
{
    if (line.contains(u'\r') || line.contains(u'\n'))
        return false;
    TBase probe;
    return ParseRecordLine(0, probe, line);
}

}  // namespace quillery
