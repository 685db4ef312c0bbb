#pragma once
// The volume record `TBase`: one volume, its two integers and its 67 texts.
//
// A collection holds tens of thousands of records, so a record keeps all its
// texts in one buffer with the end offset of each field, instead of one heap
// string per field. Fields are read as views into that buffer.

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
        const quint32 begin = c == 0 ? 0 : m_end[c - 1];
        return QStringView(m_buffer).sliced(begin, m_end[c] - begin);
    }

    // Replaces one field. Rebuilds the buffer: meant for edits, not for loads.
    void setText(int item, QStringView value);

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
    };

    bool operator==(const TBase& other) const
    {
        return BRNO == other.BRNO && Count == other.Count && m_end == other.m_end && m_buffer == other.m_buffer;
    }

private:
    QString m_buffer;
    std::array<quint32, kStoredColumns> m_end{};
};

// A table of records: the collection, the lookup results, the candidates of
// a bulk registration. The record at position p has BRNO == p.
using RecordTable = std::vector<TBase>;

}  // namespace quillery
