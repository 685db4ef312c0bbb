#pragma once
// The category tree as plain data: nodes in pre-order with their captions,
// level items, Point records, icons and children, and for each node the
// record numbers of the volumes that match it (collection order). The
// desktop program turns it into a tree model; quillery-cli prints it.
//
// Offers: buildCategoryTree (the sorted single pass of up to five levels),
// node paths and matching, remembering and restoring the selection across a
// rebuild by captions.
//
// A volume matches a node when its grouping key at every level of the node's
// path equals that level's caption exactly. Case variants that the sort
// treats as equal ("abc", "ABC", "abc") make separate sibling nodes, but
// the two "abc" nodes match the same volumes.

#include "browse/category_definitions.h"
#include "collection/record.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillery {

// The key record of a node.
struct Point {
    QString KNoKey;  // the item number of the node's level, decimal ("41": user category)
    qint32 BRNO = 0;  // user category nodes: position among them
    QString UKNO;     // user category nodes: the user category number
};

struct CategoryNode {
    QString caption;
    int level = 1;       // 1 for a root
    int levelItem = kNoLevel;
    Point point;
    int parent = -1;     // index in CategoryTree::nodes; -1 for a root
    std::vector<int> children;
    int imageIndex = 0;          // levelIconImage(colour, false)
    int selectedImageIndex = 1;  // levelIconImage(colour, true)
    int matchSet = -1;           // index in CategoryTree::matchSets
};

struct CategoryTree {
    std::vector<CategoryNode> nodes;  // pre-order: top to bottom as listed
    std::vector<int> roots;
    // Record numbers matching a path, collection order. Nodes with the same
    // path (case variants' twins) share one set.
    std::vector<std::vector<int>> matchSets;

    bool isEmpty() const { return nodes.empty(); }
    const std::vector<int>& volumesOf(int node) const;
};

// Builds the tree of `levelItems` over every volume of `table`. Unused
// levels are skipped; a used level below an unused one hangs under the used
// level above it. Volumes whose key at the deepest used level is empty get no
// node there but still match the nodes above. An empty table gives an empty
// tree.
CategoryTree buildCategoryTree(const RecordTable& table, const LevelItems& levelItems,
                               const LevelColors& colors = {});

// (caption, level item) from the node up to its root: innermost first.
using NodePath = QList<QPair<QString, int>>;
NodePath nodePath(const CategoryTree& tree, int node);
// Whether the record's grouping keys equal the path's captions.
bool volumeMatchesPath(const RecordTable& table, int record, const NodePath& path);

// The captions to remember before a rebuild: the node's, then its ancestors',
// innermost first (at most five). Empty for node -1.
QStringList rememberSelection(const CategoryTree& tree, int node);
// The node to select after the rebuild (walk in pre-order, matching the
// outermost remembered non-empty caption first, then inwards); -1 for none.
int restoreSelection(const CategoryTree& tree, const QStringList& rememberedCaptions);

}  // namespace quillery
