#pragma once
// The category tree as the tree view shows it: one item per node, carrying
// the node's index in the CategoryTree, its caption and its level icon.

#include "browse/category_tree.h"

#include <QIcon>
#include <QStandardItemModel>
#include <vector>

namespace quillery::gui {

class CategoryTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kNodeRole = Qt::UserRole + 1;

    explicit CategoryTreeModel(QObject* parent = nullptr);

    // Replaces every item with the nodes of `tree`. `folders`: the user's
    // folders, with the folder images and captions editable in place.
    void show(const CategoryTree& tree, bool folders = false);
    // The model index of node `node`; invalid for -1.
    QModelIndex indexOfNode(int node) const;
    // The node of a model index; -1 for an invalid one.
    static int nodeOf(const QModelIndex& index);

private:
    std::vector<QStandardItem*> items_;
};

// The level icon of image number 0..7 (colour v: 2v unselected, 2v+1 when
// selected): green, blue, pink, black.
QIcon levelIcon(int imageIndex, int selectedImageIndex);
// The plain image of one colour 0..3, for the colour choosers.
QIcon levelColorIcon(int color);
// The images of the user's folders: 15 the root (a shelf of books), 35 an
// open folder, any other a closed one.
QIcon userFolderIcon(int imageIndex, int selectedImageIndex);

}  // namespace quillery::gui
