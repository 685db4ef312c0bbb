#pragma once
// The volume record `TBase`: one volume, its two integers and its 67 texts.
//
// A collection holds up to a million records, so a record keeps all its texts
// one after the other in one stretch of text with the end offset of each
// field, instead of one heap string per field. Fields are read as views into
// that stretch. The stretch is either the record's own buffer (a record built
// or edited on its own) or part of a block shared by many records: a loaded
// collection keeps its texts in the file's own text, turned in place, so a
// load makes no allocation per record.

#include "collection/item_numbers.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace quillery {

class TBase {
public:
    qint32 BRNO = 0;
    qint32 Count = 0;

    // The stored text of item 1..68 (item 20 has none and gives an empty
    // view); any other number gives an empty view.
    QStringView text(int item) const
    {
        if (item < 1 || item > kLastItem)
            return {};
        const int c = columnOfItem(item);
        const qsizetype begin = c == 0 ? 0 : columnEnd(c - 1);
        return allTexts().sliced(begin, columnEnd(c) - begin);
    }

    // The length of all texts together.
    qsizetype textLength() const { return columnEnd(kStoredColumns - 1); }

    // Replaces one field. Rebuilds the buffer: meant for edits, not for loads.
    void setText(int item, QStringView value);

    // Fills the record from one text per column (column c holds item c + 1)
    // in one exactly sized buffer. In the multi-line columns "$$" becomes
    // CR LF (the same length, so it is turned in place).
    void assignColumns(const std::array<QStringView, kStoredColumns>& columns);

    // The same, with the texts laid out inside `block` itself, over the
    // stretch block[offset, offset + length) (the record's line): the record
    // then shares the block instead of owning a buffer. The columns are views
    // into that stretch, in order, or texts from elsewhere; they are moved
    // down over the separators between them. `writable` is the block's data,
    // taken before the block was first shared (writing through it never
    // detaches). False, with the block untouched, when the texts do not fit
    // the stretch without overwriting a column not yet moved; the caller then
    // uses assignColumns().
    bool assignColumnsInBlock(const std::array<QStringView, kStoredColumns>& columns, const QString& block,
                              char16_t* writable, qsizetype offset, qsizetype length);

    // Builds the record column by column (column 0 first): what a reader of a
    // collection line uses. Columns not appended stay empty.
    class Builder {
    public:
        explicit Builder(TBase& record, qsizetype expectedLength = 0);
        void append(QStringView field);
        void appendReplacing(QStringView field, QStringView from, QStringView to);
        void finish();

    private:
        TBase& m_record;
        int m_column = 0;
        std::array<quint32, kStoredColumns> m_ends{};
    };

    bool operator==(const TBase& other) const
    {
        return BRNO == other.BRNO && Count == other.Count && allTexts() == other.allTexts() && m_end == other.m_end
            && m_wideEnd == other.m_wideEnd;
    }

private:
    qsizetype columnEnd(int c) const { return m_wideEnd.empty() ? m_end[size_t(c)] : m_wideEnd[size_t(c)]; }
    QStringView allTexts() const { return QStringView(m_buffer).sliced(m_offset, textLength()); }
    void setColumnEnds(const std::array<quint32, kStoredColumns>& ends);

    // The texts are m_buffer[m_offset, m_offset + textLength()).
    QString m_buffer;
    qsizetype m_offset = 0;
    // Field ends fit 16 bits for all but extraordinary records; those keep
    // 32-bit ends on the side. Half the size per record of a large table.
    std::array<quint16, kStoredColumns> m_end{};
    std::vector<quint32> m_wideEnd;
};

// A table of records: the collection, the lookup results, the candidates of
// a bulk registration. The record at position p has BRNO == p.
using RecordTable = std::vector<TBase>;

}  // namespace quillery
