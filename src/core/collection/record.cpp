/*
 * Lays out a record's 68 stored columns as one run of text plus the cumulative end of each column.
 * Records get their texts in three ways. The Builder appends column by column into the record's
 * own buffer, assignColumns copies the columns into one exactly sized buffer, and
 * assignColumnsInBlock compacts them in place inside a shared block. All three hand the ends to
 * setColumnEnds, which picks 16- or 32-bit storage, and setText edits one field by rebuilding
 * through the Builder.
 */
#include "collection/record.h"

#include <cstring>

namespace quillery {
namespace {

// In the multi-line columns "$$" stands for CR LF, which has the same length.
void turnLineBreakMarks(char16_t* text, qsizetype length)
{
    // Pairs are taken left to right and the second of a pair is skipped, so "$$$" becomes CR LF
    // and a lone "$", while "$$$$" gives two line breaks. The length never changes, so the column
    // ends stay valid.
    for (qsizetype i = 0; i + 1 < length; ++i) {
        if (text[i] == u'$' && text[i + 1] == u'$') {
            text[i] = u'\r';
            text[i + 1] = u'\n';
            ++i;
        }
    }
}

}  // namespace

void TBase::setText(int item, QStringView value)
{
    // Items 0 and 20 are the integer members, not texts, so they and out-of-range numbers are
    // ignored.
    if (item < 1 || item > kLastItem || item == Item::Count)
        return;
    // Built into a separate record because the Builder clears its target's buffer while the old
    // fields are still being read from this one. The result owns its buffer, even when this record
    // shared a block.
    TBase rebuilt;
    rebuilt.BRNO = BRNO;
    rebuilt.Count = Count;
    Builder b(rebuilt, m_buffer.size() + value.size());
    for (int i = 1; i <= kLastItem; ++i)
        b.append(i == item ? value : text(i));
    b.finish();
    *this = std::move(rebuilt);
}

TBase::Builder::Builder(TBase& record, qsizetype expectedLength) : m_record(record)
{
    m_record.m_buffer.clear();
    m_record.m_offset = 0;
    if (expectedLength > 0)
        m_record.m_buffer.reserve(expectedLength);
}

void TBase::setColumnEnds(const std::array<quint32, kStoredColumns>& ends)
{
    // Ends never decrease, so the last one is the largest: if it fits 16 bits, every end does.
    if (ends.back() <= 0xFFFF) {
        for (size_t c = 0; c < ends.size(); ++c)
            m_end[c] = quint16(ends[c]);
        m_wideEnd.clear();
    } else {
        // Zeroed so that operator==, which also compares m_end, agrees between two wide records.
        m_end.fill(0);
        m_wideEnd.assign(ends.begin(), ends.end());
    }
}

void TBase::assignColumns(const std::array<QStringView, kStoredColumns>& columns)
{
    qsizetype total = 0;
    for (QStringView c : columns)
        total += c.size();
    // Every character is written below, so the buffer can start uninitialised.
    m_buffer = QString(total, Qt::Uninitialized);
    m_offset = 0;
    char16_t* out = reinterpret_cast<char16_t*>(m_buffer.data());
    std::array<quint32, kStoredColumns> ends{};
    qsizetype pos = 0;
    for (int c = 0; c < kStoredColumns; ++c) {
        const QStringView field = columns[size_t(c)];
        // An empty view may carry no data pointer, so it is not copied.
        if (!field.isEmpty())
            memcpy(out + pos, field.utf16(), size_t(field.size()) * sizeof(char16_t));
        // Turned in the copy, never in the source text.
        if (isMultiLineItem(itemOfColumn(c)))
            turnLineBreakMarks(out + pos, field.size());
        pos += field.size();
        ends[size_t(c)] = quint32(pos);
    }
    setColumnEnds(ends);
}

bool TBase::assignColumnsInBlock(const std::array<QStringView, kStoredColumns>& columns, const QString& block,
                                 char16_t* writable, qsizetype offset, qsizetype length)
{
    const char16_t* start = reinterpret_cast<const char16_t*>(block.constData()) + offset;
    const char16_t* end = start + length;
    const auto inStretch = [&](QStringView v) { return v.utf16() >= start && v.utf16() < end; };
    // Where the next column still waiting in the stretch starts: nothing may
    // be written at or beyond it before that column has been moved.
    std::array<const char16_t*, kStoredColumns> nextWaiting{};
    // First pass, from the last column to the first: nextWaiting[c] becomes the start of the
    // nearest later column that still lies in the stretch, or the stretch's end.
    const char16_t* waiting = end;
    for (int c = kStoredColumns - 1; c >= 0; --c) {
        nextWaiting[size_t(c)] = waiting;
        const QStringView field = columns[size_t(c)];
        if (!field.isEmpty() && inStretch(field))
            waiting = field.utf16();
    }
    const char16_t* out = start;
    // The second pass writes nothing; it walks the output position as the third pass would. A
    // column inside the stretch must start at or after that position, since texts only move down,
    // and no column may reach past the next waiting column. Line "ab,cd" with columns ab and cd
    // passes: cd starts at 3, after position 2, and ends at 4, within the stretch.
    for (int c = 0; c < kStoredColumns; ++c) {
        const QStringView field = columns[size_t(c)];
        const bool moved = !field.isEmpty() && inStretch(field);
        if ((moved && field.utf16() < out) || out + field.size() > nextWaiting[size_t(c)])
            return false;
        out += field.size();
    }

    char16_t* to = writable + offset;
    std::array<quint32, kStoredColumns> ends{};
    qsizetype pos = 0;
    for (int c = 0; c < kStoredColumns; ++c) {
        const QStringView field = columns[size_t(c)];
        // memmove because source and target may overlap; a column already in place is not moved.
        if (!field.isEmpty() && field.utf16() != to + pos)
            memmove(to + pos, field.utf16(), size_t(field.size()) * sizeof(char16_t));
        if (isMultiLineItem(itemOfColumn(c)))
            turnLineBreakMarks(to + pos, field.size());
        pos += field.size();
        ends[size_t(c)] = quint32(pos);
    }
    // Only after all writes does the record take its reference to the block.
    m_buffer = block;
    m_offset = offset;
    setColumnEnds(ends);
    return true;
}

void TBase::Builder::append(QStringView field)
{
    // Appends beyond the 68th column are dropped.
    if (m_column >= kStoredColumns)
        return;
    m_record.m_buffer += field;
    m_ends[size_t(m_column++)] = quint32(m_record.m_buffer.size());
}

void TBase::Builder::appendReplacing(QStringView field, QStringView from, QStringView to)
{
    if (m_column >= kStoredColumns)
        return;
    qsizetype pos = 0;
    // Replaces every occurrence, left to right and without overlap: a$$b with $$ replaced by CR LF
    // gives a, CR LF, b.
    for (;;) {
        const qsizetype hit = field.indexOf(from, pos);
        if (hit < 0)
            break;
        m_record.m_buffer += field.sliced(pos, hit - pos);
        m_record.m_buffer += to;
        pos = hit + from.size();
    }
    m_record.m_buffer += field.sliced(pos);
    m_ends[size_t(m_column++)] = quint32(m_record.m_buffer.size());
}

void TBase::Builder::finish()
{
    const quint32 end = quint32(m_record.m_buffer.size());
    // Columns never appended get the final end and so read as empty. Until finish runs, the record
    // has no valid ends.
    while (m_column < kStoredColumns)
        m_ends[size_t(m_column++)] = end;
    m_record.setColumnEnds(m_ends);
}

}  // namespace quillery
