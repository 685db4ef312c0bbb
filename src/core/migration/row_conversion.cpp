/*
 * Turns one delimited row into a ConvertedRow. convertRow hands each cell and its mapped target to
 * a RowBuilder, whose take routes the value into the fixed fields array, setting authors and
 * invalid ISBNs aside. finish then spreads the authors, files invalid codes in the memo and sets
 * hasContent. complete afterwards fills what is still empty from the import rules. The builder
 * writes straight into the caller's row and holds references to it and to the header, so it lives
 * only inside convertRow. Values that do not fit are added to the memo with a note.
 */
#include "migration/row_conversion.h"

#include "migration/import_values.h"

namespace quillery {
namespace {

// Separates entries within one multi-line field.
const QString kLineBreak = QStringLiteral("\r\n");

// The break goes only between entries, so a field never starts with an empty line: appending "b"
// to "a" gives "a\r\nb", and appending to an empty field gives just "b".
void appendLine(QString& field, const QString& text)
{
    if (!field.isEmpty())
        field += kLineBreak;
    field += text;
}

class RowBuilder {
public:
    RowBuilder(ConvertedRow& out, const QStringList& header) : m_out(out), m_header(header) {}

    // Empty values are ignored before the target is looked at. An empty cell therefore never
    // clears a field set by an earlier column, and never adds a blank line.
    void take(int target, int column, QStringView cell)
    {
        const QString value = cellValue(cell);
        if (value.isEmpty())
            return;
        switch (target) {
        case ImportTarget::Skip: return;
        // Authors are only gathered here; finish decides which field each one lands in, after
        // every column has been seen.
        case ImportTarget::Authors: m_authors += splitNames(value); return;
        case ImportTarget::OtherAuthors: m_otherAuthors += splitNames(value); return;
        case Item::ISBN: return takeIsbn(column, value);
        case Item::Read: return set(Item::Read, importReadState(value));
        case Item::UKNO: return takeTags(value);
        case Item::Link:
        case Item::FrontCover: return takeLink(target, column, value);
        case Item::Price:
        case Item::PurchasePrice:
        case Item::Page: return set(target, importNumber(value));
        default: break;
        }
        // Date targets are the year item, and takeDate also fills the two items after it.
        if (isDateYearItem(target))
            return takeDate(target, column, value);
        // A column mapped to a single-line item keeps its line breaks as
        // blanks (the record line does that); the others keep them.
        if (!m_out.fields[size_t(target)].isEmpty()) {
            // A second column mapped to a field already filled is added as a further line rather
            // than replacing the first value.
            appendLine(m_out.fields[size_t(target)], value);
            return;
        }
        set(target, value);
    }

    void finish()
    {
        // Mapped authors come before other authors. Example: with Author1 and Author2 still empty,
        // A, B, C go to Author1, Author2 and OtherAuthor. If a column already filled Author1, A
        // falls to OtherAuthor and B still takes Author2.
        const QStringList all = m_authors + m_otherAuthors;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (i == 0 && m_out.fields[Item::Author1].isEmpty())
                m_out.fields[Item::Author1] = all[i];
            else if (i == 1 && m_out.fields[Item::Author2].isEmpty())
                m_out.fields[Item::Author2] = all[i];
            else
                appendLine(m_out.fields[Item::OtherAuthor], all[i]);
        }
        // Invalid codes are kept only when no valid code won. Once any column gave a good ISBN,
        // the bad ones are left out.
        if (!m_badIsbns.isEmpty() && m_out.fields[Item::ISBN].isEmpty()) {
            for (const QString& bad : m_badIsbns) {
                appendLine(m_out.fields[Item::Memo], QStringLiteral("取り込んだISBN（チェックディジット不正）: ") + bad);
                m_out.notes.append(QStringLiteral("ISBN「%1」はチェックディジットが合わないため、メモに残しました。").arg(bad));
            }
        }
        // A row with neither a title nor a code is marked as having nothing to store.
        m_out.hasContent = !m_out.fields[Item::Title].isEmpty() || !m_out.fields[Item::ISBN].isEmpty();
    }

private:
    void set(int item, const QString& value) { m_out.fields[size_t(item)] = value; }

    // A cell past the end of the header gets an empty column name in the memo and the note.
    QString columnName(int column) const { return column < m_header.size() ? m_header[column] : QString(); }

    void keepAside(int column, const QString& value, const QString& why)
    {
        appendLine(m_out.fields[Item::Memo], QStringLiteral("%1: %2").arg(columnName(column), value));
        m_out.notes.append(QStringLiteral("列「%1」の「%2」は%3ため、メモに残しました。").arg(columnName(column), value, why));
    }

    // Several code columns (ISBN and ISBN13): the first valid code wins.
    void takeIsbn(int, const QString& value)
    {
        const IsbnValue isbn = importIsbn(value);
        if (isbn.bad) {
            m_badIsbns.append(value);
            return;
        }
        if (m_out.fields[Item::ISBN].isEmpty())
            set(Item::ISBN, isbn.code);
    }

    void takeDate(int yearItem, int column, const QString& value)
    {
        // An unreadable date is kept in the memo under its column name, and the three date items
        // stay as they were.
        const std::optional<TYMD> date = importDate(value);
        if (!date)
            return keepAside(column, value, QStringLiteral("日付として読めない"));
        set(yearItem, date->Y);
        set(yearItem + 1, date->M);
        set(yearItem + 2, date->D);
    }

    void takeTags(const QString& value)
    {
        const QStringList tags = splitTags(value);
        if (tags.isEmpty())
            return;
        // Only the first tag of the first non-empty tag cell picks the folder.
        if (m_out.folder.isEmpty())
            m_out.folder = tags.first();
        // A volume sits in one folder; the other tags stay with it as a note.
        if (tags.size() > 1)
            appendLine(m_out.fields[Item::BaseNote2], QStringLiteral("タグ: ") + tags.join(QStringLiteral("、")));
    }

    void takeLink(int item, int column, const QString& value)
    {
        // Anything that fails isWebAddress goes to the memo with a note, and the link item stays
        // empty.
        if (!isWebAddress(value))
            return keepAside(column, value, QStringLiteral("http または https のアドレスではない"));
        set(item, value);
    }

    ConvertedRow& m_out;
    const QStringList& m_header;
    QStringList m_authors;
    QStringList m_otherAuthors;
    QStringList m_badIsbns;
};

// Only items the row left empty are filled, so mapped values always win over the rule defaults.
void complete(ConvertedRow& row, const ImportRules& rules)
{
    auto& f = row.fields;
    if (f[Item::Volume].isEmpty())
        f[Item::Volume] = rules.singleVolumeMarker;
    // The subject and form names come from the classification code only when a code was mapped,
    // and each fills its item only if still empty.
    if (!f[Item::KindCD].isEmpty()) {
        const ClassificationNames names = rules.classification.KindCDSet(f[Item::KindCD]);
        if (f[Item::Kind].isEmpty())
            f[Item::Kind] = names.subject;
        if (f[Item::Size].isEmpty())
            f[Item::Size] = names.form;
    }
    const auto fillEmpty = [&](int item, const QString& value) {
        if (f[size_t(item)].isEmpty())
            f[size_t(item)] = value;
    };
    fillEmpty(Item::Purachase, rules.entryDefaults.purchase);
    fillEmpty(Item::Tax1, rules.entryDefaults.tax);
    fillEmpty(Item::Tax2, rules.entryDefaults.tax);
    fillEmpty(Item::Read, rules.entryDefaults.read);
}

}  // namespace

ConvertedRow convertRow(const DelimitedRow& row, const ColumnMapping& mapping, const QStringList& header,
                        const ImportRules& rules)
{
    ConvertedRow out;
    out.line = row.line;
    RowBuilder builder(out, header);
    // Cells past the end of the mapping, or mapping entries past the end of the row, are ignored.
    for (qsizetype c = 0; c < row.fields.size() && c < mapping.size(); ++c)
        builder.take(mapping[c], int(c), row.fields[c]);
    builder.finish();
    // Runs after finish, so the defaults see the final author, ISBN and memo fields.
    complete(out, rules);
    return out;
}

}  // namespace quillery
