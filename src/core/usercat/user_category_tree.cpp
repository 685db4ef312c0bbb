/*
 * Implements the folder tree's queries and commands over nested vectors of folders, addressing
 * each folder by its pre-order position. Each method turns a position into an index path (one
 * child index per depth) with a pre-order walk, then follows all but the last index to the vector
 * that holds the folder. After an edit it walks again to turn the folder's new path back into a
 * position, so positions are recomputed on every call and shift whenever a folder is added, moved
 * or removed before them. toCategoryTree builds the browse view's nodes in the same walk order and
 * files records by number.
 */
#include "usercat/user_category_tree.h"

#include "collection/item_numbers.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace quillery {
namespace {

using IndexPath = std::vector<size_t>;  // child indices from the top level down

// Visits every folder in pre-order with its index path; stops when `visit`
// returns false.
bool visitPreOrder(const std::vector<UserFolder>& folders, IndexPath& path,
                   const std::function<bool(const UserFolder&, const IndexPath&)>& visit)
{
    for (size_t i = 0; i < folders.size(); ++i) {
        path.push_back(i);
        // A folder's children are visited only when `visit` returned true for the folder itself;
        // the path is popped before returning, so the caller's path is the same after the call as
        // before it.
        const bool goOn = visit(folders[i], path) && visitPreOrder(folders[i].children, path, visit);
        path.pop_back();
        if (!goOn)
            return false;
    }
    return true;
}

void visitAll(const std::vector<UserFolder>& top, const std::function<bool(const UserFolder&, const IndexPath&)>& visit)
{
    IndexPath path;
    visitPreOrder(top, path, visit);
}

// Counts folders in pre-order and copies the path of the one at `position`; a negative or too
// large position leaves the path empty, which every caller treats as no such folder. Example: root
// with children A and B gives root {0}, A {0,0}, and position 2 gives B's path {0,1}.
IndexPath pathAt(const std::vector<UserFolder>& top, int position)
{
    IndexPath found;
    int at = 0;
    visitAll(top, [&](const UserFolder&, const IndexPath& path) {
        if (at++ != position)
            return true;
        found = path;
        return false;
    });
    return found;
}

// Inverse of pathAt: the number of folders visited before the one whose path equals `wanted`, or
// -1 when no folder has that path.
int positionAtPath(const std::vector<UserFolder>& top, const IndexPath& wanted)
{
    int at = 0;
    int found = -1;
    visitAll(top, [&](const UserFolder&, const IndexPath& path) {
        if (path == wanted) {
            found = at;
            return false;
        }
        ++at;
        return true;
    });
    return found;
}

// Follows every index but the last, so the result is the vector that holds the folder at `path`;
// an empty path gives the top level. Indices are not checked, so the path must name an existing
// folder.
std::vector<UserFolder>& siblingsAt(std::vector<UserFolder>& top, const IndexPath& path)
{
    std::vector<UserFolder>* siblings = &top;
    for (size_t d = 0; d + 1 < path.size(); ++d)
        siblings = &(*siblings)[path[d]].children;
    return *siblings;
}

// Post-order: each child with its descendants comes before the folder itself, so a folder's number
// always follows the numbers of all its descendants.
void collectDeepestFirst(const UserFolder& folder, QStringList& out)
{
    for (const UserFolder& child : folder.children)
        collectDeepestFirst(child, out);
    out.append(folder.number);
}

// Only text that toInt parses as a whole, non-negative int counts; empty or non-numeric text is
// rejected.
bool isNumber(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= 0;
}

}  // namespace

UserCategoryTree UserCategoryTree::withRootOnly()
{
    UserFolder root;
    root.caption = rootFolderCaption();
    root.image = root.selectedImage = kRootFolderImage;
    root.number = rootFolderNumber();
    return UserCategoryTree({root});
}

int UserCategoryTree::count() const
{
    int n = 0;
    visitAll(top_, [&](const UserFolder&, const IndexPath&) { return ++n, true; });
    return n;
}

const UserFolder* UserCategoryTree::folderAt(int position) const
{
    const IndexPath path = pathAt(top_, position);
    if (path.empty())
        return nullptr;
    // The const_cast only lets the non-const siblingsAt walk the tree; nothing is changed through
    // it.
    const std::vector<UserFolder>& siblings = siblingsAt(const_cast<std::vector<UserFolder>&>(top_), path);
    return &siblings[path.back()];
}

QStringList UserCategoryTree::numbers() const
{
    QStringList out;
    visitAll(top_, [&](const UserFolder& f, const IndexPath&) { return out.append(f.number), true; });
    return out;
}

void UserCategoryTree::setNumbers(const QStringList& numbers)
{
    // Numbers are handed out in pre-order; folders past the end of the list get an empty number,
    // and surplus numbers are ignored.
    qsizetype i = 0;
    std::function<void(std::vector<UserFolder>&)> assign = [&](std::vector<UserFolder>& folders) {
        for (UserFolder& f : folders) {
            f.number = i < numbers.size() ? numbers[i] : QString();
            ++i;
            assign(f.children);
        }
    };
    assign(top_);
}

QString UserCategoryTree::nextFreeNumber() const
{
    // Non-numeric and negative numbers are skipped. After sorting, the first index whose value
    // differs from the index is the gap: 0, 1, 3 stops at index 2 and gives "2"; 0, 1, 2 has no
    // gap and gives "3".
    std::vector<int> taken;
    for (const QString& n : numbers()) {
        int value = 0;
        if (isNumber(n, &value))
            taken.push_back(value);
    }
    std::sort(taken.begin(), taken.end());
    for (size_t i = 0; i < taken.size(); ++i)
        if (taken[i] != int(i))
            return QString::number(i);
    return QString::number(taken.size());
}

UserCategoryTree::Place UserCategoryTree::locate(int position)
{
    const IndexPath path = pathAt(top_, position);
    // An empty Place (null siblings) means the position names no folder.
    if (path.empty())
        return {};
    return {&siblingsAt(top_, path), path.back()};
}

int UserCategoryTree::create(int parent)
{
    IndexPath path = pathAt(top_, parent);
    if (path.empty())
        return -1;
    UserFolder folder;
    folder.caption = newFolderCaption();
    folder.number = nextFreeNumber();
    // The parent's own children vector: the parent sits at path.back() in the vector siblingsAt
    // returns.
    std::vector<UserFolder>& children = siblingsAt(top_, path)[path.back()].children;
    children.push_back(std::move(folder));
    path.push_back(children.size() - 1);
    // The new child follows all of the parent's existing descendants in pre-order, so its position
    // is found by a fresh walk rather than by arithmetic.
    return positionAtPath(top_, path);
}

int UserCategoryTree::rename(int position, const QString& caption)
{
    const Place place = locate(position);
    if (!place.siblings)
        return -1;
    // A reference to the stored caption, so the branches below write into the tree.
    QString& kept = (*place.siblings)[place.index].caption;
    // The root's caption is fixed: an edit of it in place is turned back.
    if (position == 0)
        kept = rootFolderCaption();
    // An edit that ends empty (a name still being composed in the input
    // method when the editor closed gives one) would leave a folder nobody
    // can see or click: the folder keeps its name.
    else if (!caption.trimmed().isEmpty())
        kept = caption.left(kFolderCaptionLimit);
    return position;
}

int UserCategoryTree::moveUp(int position)
{
    IndexPath path = pathAt(top_, position);
    // Refuses the root, positions that name no folder and a first child. Swapping moves both whole
    // subtrees, so the new position is recomputed from the decremented path.
    if (position <= 0 || path.empty() || path.back() == 0)
        return -1;
    std::vector<UserFolder>& siblings = siblingsAt(top_, path);
    std::swap(siblings[path.back() - 1], siblings[path.back()]);
    --path.back();
    return positionAtPath(top_, path);
}

int UserCategoryTree::moveDown(int position)
{
    IndexPath path = pathAt(top_, position);
    if (position <= 0 || path.empty())
        return -1;
    std::vector<UserFolder>& siblings = siblingsAt(top_, path);
    // The last sibling cannot move further down.
    if (path.back() + 1 >= siblings.size())
        return -1;
    std::swap(siblings[path.back()], siblings[path.back() + 1]);
    ++path.back();
    return positionAtPath(top_, path);
}

int UserCategoryTree::moveInto(int position, int target)
{
    const IndexPath from = pathAt(top_, position);
    IndexPath to = pathAt(top_, target);
    // The target may be the root (position 0); only the moving folder must not be it.
    if (position <= 0 || from.empty() || to.empty())
        return -1;
    // Into itself or one of its own descendants.
    if (to.size() >= from.size() && std::equal(from.begin(), from.end(), to.begin()))
        return -1;
    std::vector<UserFolder>& siblings = siblingsAt(top_, from);
    // Moved out before erasing, so the folder's subtree survives the erase.
    UserFolder moving = std::move(siblings[from.back()]);
    siblings.erase(siblings.begin() + qsizetype(from.back()));
    // Taking the folder out shifts a later sibling on the target's way down.
    const size_t depth = from.size() - 1;
    // Example: moving {0,1} into {0,3}: once {0,1} is erased the target's index 3 becomes 2, so
    // `to` turns into {0,2}. A target under an earlier sibling, such as {0,0,4}, keeps its path.
    if (to.size() > depth && std::equal(from.begin(), from.begin() + qsizetype(depth), to.begin())
        && to[depth] > from.back())
        --to[depth];
    std::vector<UserFolder>& children = siblingsAt(top_, to)[to.back()].children;
    children.push_back(std::move(moving));
    to.push_back(children.size() - 1);
    return positionAtPath(top_, to);
}

QStringList UserCategoryTree::subtreeNumbers(int position) const
{
    QStringList out;
    // A position that names no folder gives an empty list.
    if (const UserFolder* folder = folderAt(position))
        collectDeepestFirst(*folder, out);
    return out;
}

bool UserCategoryTree::remove(int position)
{
    const Place place = locate(position);
    if (position <= 0 || !place.siblings)
        return false;
    // The folder's children are stored inside it, so its whole subtree goes with the erased
    // element.
    place.siblings->erase(place.siblings->begin() + qsizetype(place.index));
    return true;
}

std::optional<QString> UserCategoryTree::pathText(const QString& number) const
{
    std::optional<QString> text;
    // Rebuilds the captions by following the found folder's path from the top level; each step but
    // the folder itself is followed by "-". Example: root "Quillery" at {0} with a child "Novels"
    // at {0,2} gives "[Quillery]-[Novels]".
    visitAll(top_, [&](const UserFolder& folder, const IndexPath& path) {
        if (folder.number != number)
            return true;
        QString out;
        const std::vector<UserFolder>* level = &top_;
        for (size_t i : path) {
            const UserFolder& step = (*level)[i];
            out += u'[' + step.caption + u']';
            if (&step != &folder)
                out += u'-';
            level = &step.children;
        }
        text = out;
        return false;
    });
    return text;
}

CategoryTree UserCategoryTree::toCategoryTree(const RecordTable& table) const
{
    CategoryTree tree;
    QHash<QString, int> setOfNumber;
    std::vector<int> parents;  // the node index at each depth of the walk
    // Nodes are appended in pre-order, so a node's index equals its position and a parent's index
    // is always below its children's. `parents` is cut to the current depth and its last slot set
    // to this node, so the slot above holds the nearest ancestor. Folders sharing a number share
    // one match set; a folder with an empty number gets none.
    visitAll(top_, [&](const UserFolder& folder, const IndexPath& path) {
        const int index = int(tree.nodes.size());
        CategoryNode node;
        node.caption = folder.caption;
        node.level = int(path.size());
        node.levelItem = Item::UKNO;
        node.point = {QString::number(Item::UKNO), index, folder.number};
        parents.resize(path.size());
        parents.back() = index;
        node.parent = path.size() > 1 ? parents[path.size() - 2] : -1;
        node.imageIndex = folder.image;
        node.selectedImageIndex = folder.selectedImage;
        if (!folder.number.isEmpty()) {
            auto set = setOfNumber.find(folder.number);
            if (set == setOfNumber.end()) {
                set = setOfNumber.insert(folder.number, int(tree.matchSets.size()));
                tree.matchSets.emplace_back();
            }
            node.matchSet = *set;
        }
        if (node.parent >= 0)
            tree.nodes[size_t(node.parent)].children.push_back(index);
        else
            tree.roots.push_back(index);
        tree.nodes.push_back(std::move(node));
        return true;
    });
    // Each record whose item 41 equals a folder number joins that number's set; an empty or
    // unknown value matches no set, not even the root's "0".
    for (size_t r = 0; r < table.size(); ++r) {
        const QString number = table[r].text(Item::UKNO).toString();
        if (auto set = setOfNumber.constFind(number); set != setOfNumber.constEnd())
            tree.matchSets[size_t(*set)].push_back(int(r));
    }
    return tree;
}

}  // namespace quillery
