#include "browse/category_tree.h"

#include "browse/item_sort.h"
#include "collection/item_numbers.h"
#include "collection/item_text.h"

#include <QHash>
#include <numeric>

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

// The grouping keys of one level: every distinct text once, and for every
// record the number of its text. Texts are views into the records where the
// key is a stretch of a field, so the level costs no string per volume.
struct LevelKeys {
    std::vector<QStringView> texts;  // distinct, in order of first appearance
    std::vector<int> textOf;         // [record]
    std::vector<QString> made;       // the keys that are not stretches of a record
};

LevelKeys levelKeys(const RecordTable& table, int item)
{
    LevelKeys keys;
    keys.textOf.resize(table.size());
    GroupingKeyReader reader(item);
    QHash<QStringView, int> ids;
    // The volumes of a title come one after another with the same keys: a
    // key equal to the record before's takes its number without a lookup.
    int previous = -1;
    for (size_t r = 0; r < table.size(); ++r) {
        const GroupingKeyReader::Key key = reader.of(table[r]);
        if (previous >= 0 && key.text == keys.texts[size_t(previous)]) {
            keys.textOf[r] = previous;
            continue;
        }
        auto it = ids.constFind(key.text);
        if (it == ids.cend()) {
            QStringView text = key.text;
            if (!key.inRecord) {
                keys.made.push_back(key.text.toString());
                text = keys.made.back();  // the string's characters stay where they are when it moves
            }
            it = ids.insert(text, int(keys.texts.size()));
            keys.texts.push_back(text);
        }
        keys.textOf[r] = *it;
        previous = *it;
    }
    return keys;
}

std::vector<LevelKeys> groupingKeys(const RecordTable& table, const std::vector<UsedLevel>& levels)
{
    std::vector<LevelKeys> keys;
    keys.reserve(levels.size());
    for (const UsedLevel& level : levels)
        keys.push_back(levelKeys(table, level.item));
    return keys;
}

// The volumes ordered by level 1, then 2, ..., equal keys in collection
// order: one stable sort per level, the deepest first.
std::vector<int> sortedVolumes(const std::vector<LevelKeys>& keys, const std::vector<UsedLevel>& levels,
                               size_t count)
{
    std::vector<int> refs(count);
    std::iota(refs.begin(), refs.end(), 0);
    for (size_t l = levels.size(); l-- > 0;) {
        std::vector<QString> distinct;
        distinct.reserve(keys[l].texts.size());
        for (QStringView text : keys[l].texts)
            distinct.push_back(text.toString());
        sortByItemKeys(refs, itemSortKeys(distinct, levels[l].item), keys[l].textOf, levels[l].item, true);
    }
    return refs;
}

// For every record and used level the id of its path (its keys down to that
// level), and for every path id the records on it in collection order.
struct PathIndex {
    std::vector<std::vector<int>> pathOf;  // [used level][record]
    std::vector<std::vector<int>> records;  // [path id]
};

PathIndex indexPaths(const std::vector<LevelKeys>& keys, size_t count)
{
    PathIndex index;
    index.pathOf.assign(keys.size(), std::vector<int>(count, -1));
    QHash<quint64, int> ids;  // (path above, text of the level) -> path
    for (size_t r = 0; r < count; ++r) {
        int parent = -1;
        for (size_t l = 0; l < keys.size(); ++l) {
            const quint64 key = (quint64(quint32(parent + 1)) << 32) | quint32(keys[l].textOf[r]);
            auto it = ids.constFind(key);
            if (it == ids.cend()) {
                it = ids.insert(key, int(index.records.size()));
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
        : tree_(tree), levels_(levels), colors_(colors), lastText_(levels.size(), -1), lastNode_(levels.size(), -1),
          isNew_(levels.size(), false)
    {
    }

    void addVolume(int record, const std::vector<LevelKeys>& keys, const PathIndex& paths)
    {
        const size_t deepest = levels_.size() - 1;
        for (size_t l = 0; l < levels_.size(); ++l) {
            const int text = keys[l].textOf[size_t(record)];
            const bool aboveNew = l > 0 && isNew_[l - 1];
            isNew_[l] = false;
            if (lastText_[l] == text && !aboveNew)
                continue;  // same node as the volume before; compare the deeper levels
            lastText_[l] = text;
            const QStringView caption = keys[l].texts[size_t(text)];
            if (l > 0 && l == deepest && caption.isEmpty())
                return;  // no node for an empty key at the deepest level
            lastNode_[l] = makeNode(l, caption.toString(), l > 0 ? lastNode_[l - 1] : -1,
                                    paths.pathOf[l][size_t(record)]);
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
    std::vector<int> lastText_;  // -1 until the first volume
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
    const std::vector<LevelKeys> keys = groupingKeys(table, levels);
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
