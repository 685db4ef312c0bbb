#pragma once
// Which volumes belong to a tree node, and which of them to one title: asked
// of the collection table as it is now. The tree's match lists describe the
// table they were built from; after a save or a delete their record numbers
// may name other volumes or none, so rows filled between two builds of the
// tree are matched here against the node's captions instead.

#include "browse/category_tree.h"
#include "browse/title_rows.h"

#include <vector>

namespace quillery {

// The volumes whose grouping keys equal the path's captions, collection
// order; every volume for an empty path (no node selected).
std::vector<int> volumesOfPath(const RecordTable& table, const NodePath& path);

// The volumes of the title of `record` (the switched-on identity items agree)
// that match `path`, collection order; empty when `record` is not in the
// table.
std::vector<int> volumesOfTitle(const RecordTable& table, int record, const NodePath& path,
                                const TitleIdentity& identity);

}  // namespace quillery
