#include "collection/record.h"

#include <cstring>

namespace quillery {

void TBase::setText(int item, QStringView value)
{
    if (item < 1 || item > kLastItem || item == Item::Count)
        return;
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
    if (expectedLength > 0)
        m_record.m_buffer.reserve(expectedLength);
}

void TBase::setColumnEnds(const std::array<quint32, kStoredColumns>& ends)
{
    if (ends.back() <= 0xFFFF) {
        for (size_t c = 0; c < ends.size(); ++c)
            m_end[c] = quint16(ends[c]);
        m_wideEnd.clear();
    } else {
        m_end.fill(0);
        m_wideEnd.assign(ends.begin(), ends.end());
    }
}

void TBase::assignColumns(const std::array<QStringView, kStoredColumns>& columns)
{
    qsizetype total = 0;
    for (QStringView c : columns)
        total += c.size();
    m_buffer = QString(total, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(m_buffer.data());
    std::array<quint32, kStoredColumns> ends{};
    qsizetype pos = 0;
    for (int c = 0; c < kStoredColumns; ++c) {
        const QStringView field = columns[size_t(c)];
        if (!field.isEmpty())
            memcpy(out + pos, field.utf16(), size_t(field.size()) * sizeof(char16_t));
        if (isMultiLineItem(itemOfColumn(c))) {
            for (qsizetype i = pos; i + 1 < pos + field.size(); ++i) {
                if (out[i] == u'$' && out[i + 1] == u'$') {
                    out[i] = u'\r';
                    out[i + 1] = u'\n';
                    ++i;
                }
            }
        }
        pos += field.size();
        ends[size_t(c)] = quint32(pos);
    }
    setColumnEnds(ends);
}

void TBase::Builder::append(QStringView field)
{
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
    while (m_column < kStoredColumns)
        m_ends[size_t(m_column++)] = end;
    m_record.setColumnEnds(m_ends);
}

}  // namespace quillery
