#include "browse/category_tree.h"

#include "browse/item_sort.h"
#include "collection/item_numbers.h"
#include "collection/item_text.h"

#include <QHash>
#include <numeric>
#include <optional>

namespace quillery {
namespace {

// A used level of the definition: its place among the five (for its icon
// colour) and its item.
struct UsedLevel {
    int definitionLevel;
    int item;
};

std::vector<UsedLevel> usedLevels(const LevelItems& items)
{
    std::vector<UsedLevel> used;
    for (int level = 0; level < kCategoryLevels; ++level)
        if (items[size_t(level)] != kNoLevel)
            used.push_back({level, items[size_t(level)]});
    return used;
}

using LevelKeys = std::vector<std::vector<QString>>;  // [used level][record]

LevelKeys groupingKeys(const RecordTable& table, const std::vector<UsedLevel>& levels)
{
    LevelKeys keys(levels.size());
    for (size_t l = 0; l < levels.size(); ++l) {
        keys[l].reserve(table.size());
        for (size_t r = 0; r < table.size(); ++r)
            keys[l].push_back(ItemText(table, levels[l].item, int(r), ItemForm::Grouping));
    }
    return keys;
}

// The volumes ordered by level 1, then 2, ..., equal keys in collection
// order: one stable sort per level, the deepest first.
std::vector<int> sortedVolumes(const LevelKeys& keys, const std::vector<UsedLevel>& levels, size_t count)
{
    std::vector<int> refs(count);
    std::iota(refs.begin(), refs.end(), 0);
    for (size_t l = levels.size(); l-- > 0;)
        sortByItemKeys(refs, itemSortKeys(keys[l], levels[l].item), levels[l].item, true);
    return refs;
}

// For every record and used level the id of its path (its keys down to that
// level), and for every path id the records on it in collection order.
struct PathIndex {
    std::vector<std::vector<int>> pathOf;  // [used level][record]
    std::vector<std::vector<int>> records;  // [path id]
};

PathIndex indexPaths(const LevelKeys& keys, size_t count)
{
    PathIndex index;
    index.pathOf.assign(keys.size(), std::vector<int>(count, -1));
    QHash<QPair<int, QString>, int> ids;
    for (size_t r = 0; r < count; ++r) {
        int parent = -1;
        for (size_t l = 0; l < keys.size(); ++l) {
            auto it = ids.constFind(qMakePair(parent, keys[l][r]));
            if (it == ids.cend()) {
                it = ids.insert(qMakePair(parent, keys[l][r]), int(index.records.size()));
                index.records.emplace_back();
            }
            index.records[size_t(*it)].push_back(int(r));
            index.pathOf[l][r] = *it;
            parent = *it;
        }
    }
    return index;
}

class TreeBuilder {
public:
    TreeBuilder(CategoryTree& tree, const std::vector<UsedLevel>& levels, const LevelColors& colors)
        : tree_(tree), levels_(levels), colors_(colors), lastKey_(levels.size()), lastNode_(levels.size(), -1),
          isNew_(levels.size(), false)
    {
    }

    void addVolume(int record, const LevelKeys& keys, const PathIndex& paths)
    {
        const size_t deepest = levels_.size() - 1;
        for (size_t l = 0; l < levels_.size(); ++l) {
            const QString& key = keys[l][size_t(record)];
            const bool aboveNew = l > 0 && isNew_[l - 1];
            isNew_[l] = false;
            if (lastKey_[l] && *lastKey_[l] == key && !aboveNew)
                continue;  // same node as the volume before; compare the deeper levels
            lastKey_[l] = key;
            if (l > 0 && l == deepest && key.isEmpty())
                return;  // no node for an empty key at the deepest level
            lastNode_[l] = makeNode(l, key, l > 0 ? lastNode_[l - 1] : -1, paths.pathOf[l][size_t(record)]);
            isNew_[l] = true;
        }
    }

private:
    int makeNode(size_t l, const QString& caption, int parent, int matchSet)
    {
        CategoryNode node;
        node.caption = caption;
        node.level = int(l) + 1;
        node.levelItem = levels_[l].item;
        node.point.KNoKey = QString::number(levels_[l].item);
        node.parent = parent;
        const int colour = colors_[size_t(levels_[l].definitionLevel)];
        node.imageIndex = levelIconImage(colour, false);
        node.selectedImageIndex = levelIconImage(colour, true);
        node.matchSet = matchSet;
        const int index = int(tree_.nodes.size());
        tree_.nodes.push_back(std::move(node));
        if (parent < 0)
            tree_.roots.push_back(index);
        else
            tree_.nodes[size_t(parent)].children.push_back(index);
        return index;
    }

    CategoryTree& tree_;
    const std::vector<UsedLevel>& levels_;
    const LevelColors& colors_;
    std::vector<std::optional<QString>> lastKey_;  // nothing until the first volume
    std::vector<int> lastNode_;
    std::vector<bool> isNew_;
};

}  // namespace

const std::vector<int>& CategoryTree::volumesOf(int node) const
{
    static const std::vector<int> none;
    if (node < 0 || size_t(node) >= nodes.size())
        return none;
    const int set = nodes[size_t(node)].matchSet;
    return set >= 0 && size_t(set) < matchSets.size() ? matchSets[size_t(set)] : none;
}

CategoryTree buildCategoryTree(const RecordTable& table, const LevelItems& levelItems, const LevelColors& colors)
{
    CategoryTree tree;
    const std::vector<UsedLevel> levels = usedLevels(levelItems);
    if (table.empty() || levels.empty())
        return tree;
    const LevelKeys keys = groupingKeys(table, levels);
    const std::vector<int> order = sortedVolumes(keys, levels, table.size());
    PathIndex paths = indexPaths(keys, table.size());
    TreeBuilder builder(tree, levels, colors);
    for (int record : order)
        builder.addVolume(record, keys, paths);
    tree.matchSets = std::move(paths.records);
    return tree;
}

NodePath nodePath(const CategoryTree& tree, int node)
{
    NodePath path;
    // A user category folder stands for its number alone, whatever its
    // place among the folders.
    if (node >= 0 && size_t(node) < tree.nodes.size()
        && tree.nodes[size_t(node)].point.KNoKey == QString::number(Item::UKNO))
        return {{tree.nodes[size_t(node)].point.UKNO, Item::UKNO}};
    for (int n = node; n >= 0 && size_t(n) < tree.nodes.size() && path.size() < kCategoryLevels;
         n = tree.nodes[size_t(n)].parent)
        path.append({tree.nodes[size_t(n)].caption, tree.nodes[size_t(n)].levelItem});
    return path;
}

bool volumeMatchesPath(const RecordTable& table, int record, const NodePath& path)
{
    for (const auto& [caption, item] : path)
        if (ItemText(table, item, record, ItemForm::Grouping) != caption)
            return false;
    return true;
}

QStringList rememberSelection(const CategoryTree& tree, int node)
{
    QStringList captions;
    for (const auto& step : nodePath(tree, node))
        captions.append(step.first);
    return captions;
}

int restoreSelection(const CategoryTree& tree, const QStringList& rememberedCaptions)
{
    if (rememberedCaptions.isEmpty())
        return -1;
    qsizetype w = 0;
    for (qsizetype i = rememberedCaptions.size() - 1; i > 0; --i) {
        if (!rememberedCaptions[i].isEmpty()) {
            w = i;
            break;
        }
    }
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        if (tree.nodes[n].caption != rememberedCaptions[w])
            continue;
        if (w == 0)
            return int(n);
        --w;
    }
    return -1;
}

}  // namespace quillery
