/*
 * Reads the store's incomplete-load flag; when it is set, shows an error naming the collection
 * file and returns true so the caller skips the write.
 */
#include "collection/whole_table_write.h"

namespace quillery {

bool refuseWholeTableWrite(const CollectionStore& store, UserMessages& messages)
{
    if (!store.loadIncomplete())
        return false;
    messages.error(QStringLiteral("データファイルを最後まで読み込めていないため、この処理は行えません。\r\n")
                   + store.collectionPath()
                   + QStringLiteral("\r\n読み込めたデータだけを書き出すと、残りのデータが失われます。"
                                    "データファイルの誤りを直してから、データを読み込み直してください。"));
    return true;
}

}  // namespace quillery
