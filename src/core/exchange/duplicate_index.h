#pragma once
// Finds the volume an imported line duplicates: the first volume, in table
// order, whose key equals the line's key. A key is the plain concatenation
// (no separators) of the chosen key items, the ISBN without "-"; so title
// "AB" with volume "C" equals title "A" with volume "BC", and with no item
// chosen every key is empty and the first volume matches.
//
// The answer is the one a search from the first volume would give, but the
// index maps each key to its first position, so a large import into a large
// collection stays fast.

#include "collection/record.h"
#include "exchange/import_line.h"
#include "exchange/import_settings.h"

#include <QHash>
#include <QString>
#include <optional>

namespace quillery {

using DuplicateKeyItems = std::array<bool, 8>;

QString duplicateKeyOfRecord(const TBase& record, const DuplicateKeyItems& keyItems);
// The key of a converted line (fields by item, as the record will hold them).
QString duplicateKeyOfFields(const ImportFields& fields, const DuplicateKeyItems& keyItems);

class DuplicateIndex {
public:
    DuplicateIndex(const RecordTable& table, const DuplicateKeyItems& keyItems);

    std::optional<int> find(const QString& key) const;
    // A volume appended at the end of the table takes part in later searches.
    void appended(const TBase& record);
    // The volume at `position` was rewritten; `oldKey` was its key before.
    void replaced(const RecordTable& table, int position, const QString& oldKey);

private:
    void rebuild(const RecordTable& table);
    void insertIfFirst(const QString& key, int position);

    DuplicateKeyItems m_keyItems;
    QHash<QString, int> m_firstPosition;
};

}  // namespace quillery
