#pragma once
// The user's own folder tree (the user categories): folders with a caption,
// two image numbers, a user category number and child folders. Volumes are
// filed by their item 41, which holds a folder's number; "0" is the root
// folder "Quillery", to which every volume belongs that is in no other.
//
// Folders are addressed by their position in pre-order (top to bottom as the
// tree lists them, 0 = the root). Every command keeps the root in place: it
// cannot be renamed, moved or deleted.

#include "browse/category_tree.h"
#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillery {

// Image numbers of the tool-button image list.
constexpr int kRootFolderImage = 15;
constexpr int kFolderImage = 43;
constexpr int kFolderSelectedImage = 35;
// Captions are cut to this length.
constexpr int kFolderCaptionLimit = 255;

inline QString rootFolderCaption() { return QStringLiteral("Quillery"); }
inline QString newFolderCaption() { return QStringLiteral("新しいフォルダ"); }
inline QString rootFolderNumber() { return QStringLiteral("0"); }

struct UserFolder {
    QString caption;
    int image = kFolderImage;
    int selectedImage = kFolderSelectedImage;
    QString number;  // empty while the numbers file did not fit the tree
    std::vector<UserFolder> children;
};

class UserCategoryTree {
public:
    UserCategoryTree() = default;
    explicit UserCategoryTree(std::vector<UserFolder> topLevel) : top_(std::move(topLevel)) {}
    // Only the root folder "Quillery", number "0".
    static UserCategoryTree withRootOnly();

    const std::vector<UserFolder>& topLevel() const { return top_; }
    bool isEmpty() const { return top_.empty(); }
    int count() const;
    const UserFolder* folderAt(int position) const;
    // The numbers of all folders in pre-order.
    QStringList numbers() const;
    // Gives the folders, in pre-order, the numbers of `numbers` (one each).
    void setNumbers(const QStringList& numbers);

    // The smallest number not yet taken when the numbers are counted from 0
    // upwards (0, 1, 2, 4 gives 3), or the number of folders when there is
    // no gap; "0" for a tree without folders.
    QString nextFreeNumber() const;

    // Each command returns the position of the folder it acted on afterwards,
    // or -1 when it did nothing.
    // A new last child "新しいフォルダ" of `parent` with the next free number.
    int create(int parent);
    // The root keeps its caption whatever is typed; other captions are cut to
    // the limit, and an empty or blank one leaves the caption as it was.
    int rename(int position, const QString& caption);
    // In front of the previous sibling / behind the next one.
    int moveUp(int position);
    int moveDown(int position);
    // Makes the folder the last child of `target`. Refused (-1) for the root
    // and for a target inside the folder itself.
    int moveInto(int position, int target);
    // The numbers of the folder and its descendants, deepest first.
    QStringList subtreeNumbers(int position) const;
    // Removes the folder with its descendants; never the root.
    bool remove(int position);

    // "[ancestor]-...-[folder]" for the first folder in pre-order whose
    // number is `number`; none when no folder has it.
    std::optional<QString> pathText(const QString& number) const;

    // The tree as the category views show it: each folder a node with the
    // key record ("41", its position, its number) and the volumes filed in
    // it (item 41 equal to its number).
    CategoryTree toCategoryTree(const RecordTable& table) const;

private:
    struct Place {
        std::vector<UserFolder>* siblings = nullptr;
        size_t index = 0;
    };
    Place locate(int position);

    std::vector<UserFolder> top_;
};

}  // namespace quillery
