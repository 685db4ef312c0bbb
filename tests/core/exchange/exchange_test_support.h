#pragma once
// Lines for import tests: raw comma text as other programs write it (every
// field quoted, quotes doubled), and a data folder with a loaded store.

#include "collection/collection_store.h"
#include "core/collection/collection_test_support.h"
#include "io/text_codec.h"
#include "support/test_support.h"

#include <QDir>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

namespace quillery::test {

inline QString quotedLine(const QStringList& fields)
{
    QStringList quoted;
    for (QString f : fields)
        quoted << QStringLiteral("\"") + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"");
    return quoted.join(u',');
}

// A current-format line of 71 fields with the given items set.
inline QString importLine(const QMap<int, QString>& items, int fieldCount = kLineColumns)
{
    QStringList fields(fieldCount);
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        fields[columnOfItem(it.key())] = it.value();
    return quotedLine(fields);
}

// A folder with a collection file and a store loaded from it.
struct DataFolderFixture {
    QTemporaryDir dir;
    RecordingMessages messages;
    ReloadingHost host;
    CollectionStore store{messages, host};

    explicit DataFolderFixture(const QStringList& collectionLines = {})
    {
        host.store = &store;
        if (!collectionLines.isEmpty())
            writeFile(collectionPath(), encodeUtf16LeWithBom(joinLinesCrLf(collectionLines)));
        store.setCollectionPath(collectionPath());
        store.LoadCollection();
    }
    QString folder() const { return dir.path() + u'/'; }
    QString collectionPath() const { return dir.filePath("BaseData.dat"); }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace quillery::test
