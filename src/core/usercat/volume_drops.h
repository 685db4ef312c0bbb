#pragma once
// What dropping volumes does to them: onto a tree node they take the node's
// values (onto a user category folder: its number), onto a title they take
// the title's identity items and join it; deleting a folder sends its
// volumes back to the root. Each change goes through SetRecordsField, so the
// file and memory change together.

#include "app/user_messages.h"
#include "browse/category_tree.h"
#include "browse/title_rows.h"
#include "collection/collection_store.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillery {

inline QString moveFailedMessage() { return QStringLiteral("移動に失敗しました。もう一度行って下さい"); }

// Sets, for every (caption, item) pair of `path`, that item of the volumes to
// the caption. Shows "移動に失敗しました。..." when a step fails; the steps done
// before it stay.
bool fileVolumesUnderNode(CollectionStore& store, const NodePath& path, const QList<int>& volumes,
                          UserMessages& messages);

// Gives the volumes the stored value of every switched-on identity item of
// `target`, so that they join its title.
bool groupVolumesWithTitle(CollectionStore& store, int target, const QList<int>& volumes,
                           const TitleIdentity& identity, UserMessages& messages);

// The question asked before grouping with the title `title`.
QString groupingQuestion(const QString& title);

// Every volume filed in one of `numbers` goes back to the root (an empty
// user category, which reads as "0").
bool returnVolumesToRoot(CollectionStore& store, const QStringList& numbers);

}  // namespace quillery
