#include "collection/record.h"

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

void TBase::Builder::append(QStringView field)
{
    if (m_column >= kStoredColumns)
        return;
    m_record.m_buffer += field;
    m_record.m_end[m_column++] = quint32(m_record.m_buffer.size());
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
    m_record.m_end[m_column++] = quint32(m_record.m_buffer.size());
}

void TBase::Builder::finish()
{
    const quint32 end = quint32(m_record.m_buffer.size());
    while (m_column < kStoredColumns)
        m_record.m_end[m_column++] = end;
}

}  // namespace quillery
