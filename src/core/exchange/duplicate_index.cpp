/*
 * Builds duplicate keys for stored records and for import fields through one shared routine, so
 * both sides are concatenated identically. It keeps a hash from each key to the first table
 * position that has it. rebuild fills the hash in table order, appended adds only keys not yet
 * present, and replaced falls back to a full rebuild when a rewrite changed the key.
 */
#include "exchange/duplicate_index.h"

namespace quillery {
namespace {

template <typename TextOf>
QString keyOf(const DuplicateKeyItems& keyItems, TextOf&& textOf)
{
    QString key;
    // keyItems[k] switches kDuplicateKeyItems[k] on, so the key order is fixed by that array and
    // not by the caller.
    for (size_t k = 0; k < kDuplicateKeyItems.size(); ++k) {
        if (!keyItems[k])
            continue;
        const int item = kDuplicateKeyItems[k];
        // Hyphens are removed so "4-12-3" and "4123" give the same key; toString is needed because
        // the view itself cannot be edited.
        if (item == Item::ISBN)
            key += textOf(item).toString().remove(u'-');
        else
            key += textOf(item);
    }
    return key;
}

}  // namespace

QString duplicateKeyOfRecord(const TBase& record, const DuplicateKeyItems& keyItems)
{
    return keyOf(keyItems, [&](int item) { return record.text(item); });
}

QString duplicateKeyOfFields(const ImportFields& fields, const DuplicateKeyItems& keyItems)
{
    return keyOf(keyItems, [&](int item) {
        const qsizetype c = columnOfItem(item);
        // A line too short to reach the item's column contributes empty text, just as an empty
        // field would.
        return c < fields.size() ? QStringView(fields[c]) : QStringView();
    });
}

DuplicateIndex::DuplicateIndex(const RecordTable& table, const DuplicateKeyItems& keyItems) : m_keyItems(keyItems)
{
    rebuild(table);
}

void DuplicateIndex::rebuild(const RecordTable& table)
{
    m_firstPosition.clear();
    m_firstPosition.reserve(qsizetype(table.size()));
    for (size_t p = 0; p < table.size(); ++p)
        insertIfFirst(duplicateKeyOfRecord(table[p], m_keyItems), int(p));
}

void DuplicateIndex::insertIfFirst(const QString& key, int position)
{
    if (!m_firstPosition.contains(key))
        m_firstPosition.insert(key, position);
}

std::optional<int> DuplicateIndex::find(const QString& key) const
{
    const auto it = m_firstPosition.constFind(key);
    if (it == m_firstPosition.cend())
        return std::nullopt;
    return *it;
}

void DuplicateIndex::appended(const TBase& record)
{
    // The record's BRNO is taken as its position in the table.
    insertIfFirst(duplicateKeyOfRecord(record, m_keyItems), record.BRNO);
}

void DuplicateIndex::replaced(const RecordTable& table, int position, const QString& oldKey)
{
    // A rewritten volume normally keeps its key (it matched the line that
    // rewrote it). Should it not, the first positions of two keys may move:
    // rebuilding is rare and keeps the answers exact.
    if (duplicateKeyOfRecord(table[size_t(position)], m_keyItems) != oldKey)
        rebuild(table);
}

}  // namespace quillery
