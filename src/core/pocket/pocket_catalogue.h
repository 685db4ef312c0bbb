#pragma once
// The collection as the pocket catalogue answers from it: the table of one
// collection file, loaded once and never changed afterwards (a saved change
// gives a new catalogue), with the product codes indexed so that an owned
// check does not read the whole table.

#include "collection/file_stamp.h"
#include "collection/record.h"
#include "pocket/pocket_search_text.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace quillery {

class CollectionStore;

class PocketCatalogue {
public:
    ~PocketCatalogue();

    // Reads `collectionPath` with the collection loader (read only; a missing
    // file gives an empty catalogue). Null, with *error in Japanese naming
    // the file, when the file cannot be read or holds a line that is not a
    // record.
    static std::shared_ptr<const PocketCatalogue> load(const QString& collectionPath, QString* error);

    const RecordTable& table() const;
    // The file as it was when the load began: a later change differs.
    const FileIdentity& identity() const { return m_identity; }

    // The records whose code, in the form codeWithoutHyphens gives, equals
    // `code` (already in that form), in collection order.
    QList<int> volumesWithCode(const QString& code) const;
    const PocketSearchText& searchText() const { return m_searchText; }

private:
    PocketCatalogue();
    void indexCodes();

    struct Loaded;
    std::unique_ptr<Loaded> m_loaded;
    FileIdentity m_identity;
    // Codes of digits only (nearly all) as numbers, sorted: 16 bytes a
    // volume. Other codes in a hash.
    std::vector<std::pair<quint64, int>> m_numericCodes;
    QHash<QString, QList<int>> m_otherCodes;
    PocketSearchText m_searchText;
};

}  // namespace quillery
