#pragma once
// Helpers for the collection tests: lines built from a few fields, a host
// that reloads the store like the main load sequence does.

#include "collection/collection_store.h"
#include "collection/record_line.h"
#include "support/collection_file.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace quillery::test {

inline QString titleLine(const QString& title) { return lineWith({{Item::Title, title}}); }

class ReloadingHost : public AppHost {
public:
    CollectionStore* store = nullptr;
    int mainLoads = 0;
    QString shownStamp;
    void runMainLoad() override
    {
        ++mainLoads;
        store->LoadCollection();
    }
    void showCollectionStamp(const QString& stamp) override { shownStamp = stamp; }
};

inline QStringList titlesOf(const RecordTable& table)
{
    QStringList out;
    for (const TBase& r : table)
        out << r.text(Item::Title).toString();
    return out;
}

}  // namespace quillery::test
