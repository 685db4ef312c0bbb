/*
 * Paints small folder and bookshelf icons with QPainter and fills a QStandardItemModel from a
 * CategoryTree, one item per node. Each item is kept in items_ under its node number and carries
 * that number in kNodeRole, so node numbers and model indexes map both ways. A level icon takes
 * its colour from image index / 2 and is open when the index is odd. A user-folder icon depends
 * only on whether the image is 15, 35 or another number. Within one show call, icons are painted
 * once per image pair and shared.
 */
#include "browse/category_tree_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <utility>

namespace quillery::gui {
namespace {

QColor colorOfImage(int imageIndex)
{
    static const QColor colors[4] = {QColor(0x2e, 0x9d, 0x4a), QColor(0x2f, 0x6f, 0xd6), QColor(0xe0, 0x5a, 0xa8),
                                     QColor(0x30, 0x30, 0x30)};
    // Two image numbers share each colour. For example, image 5 gives 5 / 2 = 2, the third colour,
    // and image 9 gives 4, which is bounded to 3.
    return colors[qBound(0, imageIndex / 2, 3)];
}

// A closed folder for a node, an open one for the selected node.
QPixmap folderPixmap(const QColor& color, bool open)
{
    // The coordinates use .5 offsets, so the 1-pixel pen strokes lie on pixel centres of the 16×16
    // transparent pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
    p.drawPath(tab);
    // The open folder draws a lighter back panel and then a slanted front over it. The closed
    // folder draws one rounded body with a light line under its top edge.
    if (open) {
        p.setBrush(color.lighter(150));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        p.setBrush(color);
        QPolygonF front({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13, 13.5), QPointF(1.5, 13.5)});
        p.drawPolygon(front);
    } else {
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.setPen(QPen(color.lighter(160), 1));
        p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
    }
    return pixmap;
}

// The root of the user's folders: a row of books on a shelf.
QPixmap shelfPixmap()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor spines[] = {QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x6f, 0xbf), QColor(0x2e, 0x9d, 0x4a),
                             QColor(0xd4, 0x8a, 0x1c)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(spines[i].darker(150), 1));
        p.setBrush(spines[i]);
        // Heights alternate between 11.5 and 10, and every book ends at y = 13. The 3.3 step with
        // 2.6 width leaves gaps, and book 3 spans x 11.4 to 14.0.
        const qreal height = i % 2 ? 10 : 11.5;
        p.drawRect(QRectF(1.5 + i * 3.3, 13 - height, 2.6, height));
    }
    p.setPen(QPen(QColor(0x6b, 0x45, 0x1e), 2));
    // The shelf is drawn last, so its 2-pixel line covers the feet of the books.
    p.drawLine(QPointF(0.5, 14), QPointF(15.5, 14));
    return pixmap;
}

QPixmap userFolderPixmap(int image)
{
    static const QColor manila(0xe8, 0xb9, 0x3a);
    if (image == 15)
        return shelfPixmap();
    // Every user folder is manila. Only image 35 is drawn open.
    return folderPixmap(manila, image == 35);
}

}  // namespace

CategoryTreeModel::CategoryTreeModel(QObject* parent) : QStandardItemModel(parent) {}

void CategoryTreeModel::show(const CategoryTree& tree, bool folders)
{
    clear();
    // One slot per node, all null at first, so indexOfNode finds nothing for a node that was never
    // made.
    items_.assign(tree.nodes.size(), nullptr);
    // A tree of a large collection has tens of thousands of nodes but a
    // handful of icons: each is painted once and shared by its nodes.
    std::map<std::pair<int, int>, QIcon> icons;
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const CategoryNode& node = tree.nodes[i];
        // operator[] inserts a null QIcon for a new pair, and that icon is then painted once.
        QIcon& icon = icons[{node.imageIndex, node.selectedImageIndex}];
        if (icon.isNull())
            icon = folders ? userFolderIcon(node.imageIndex, node.selectedImageIndex)
                           : levelIcon(node.imageIndex, node.selectedImageIndex);
        auto* item = new QStandardItem(icon, node.caption);
        // Captions can be edited in place only in the folders view.
        item->setEditable(folders);
        // Folders are dragged onto folders; category nodes only take drops.
        item->setDragEnabled(folders);
        // The node number travels with the item, so nodeOf can recover it from any index.
        item->setData(int(i), kNodeRole);
        items_[i] = item;
        // Pre-order: a parent is always made before its children.
        if (node.parent >= 0 && items_[size_t(node.parent)])
            items_[size_t(node.parent)]->appendRow(item);
        else
            appendRow(item);
    }
}

QModelIndex CategoryTreeModel::indexOfNode(int node) const
{
    // Returns an invalid index for -1, for numbers beyond the last show call's tree, and for empty
    // slots.
    if (node < 0 || size_t(node) >= items_.size() || !items_[size_t(node)])
        return {};
    return items_[size_t(node)]->index();
}

int CategoryTreeModel::nodeOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(kNodeRole).toInt() : -1;
}

QIcon levelIcon(int imageIndex, int selectedImageIndex)
{
    QIcon icon;
    // The normal image comes from imageIndex and the selected one from selectedImageIndex. For
    // example, levelIcon(2, 3) is a closed blue folder that shows open when selected.
    icon.addPixmap(folderPixmap(colorOfImage(imageIndex), imageIndex % 2 == 1), QIcon::Normal);
    icon.addPixmap(folderPixmap(colorOfImage(selectedImageIndex), selectedImageIndex % 2 == 1), QIcon::Selected);
    return icon;
}

QIcon userFolderIcon(int imageIndex, int selectedImageIndex)
{
    QIcon icon;
    icon.addPixmap(userFolderPixmap(imageIndex), QIcon::Normal);
    icon.addPixmap(userFolderPixmap(selectedImageIndex), QIcon::Selected);
    return icon;
}

QIcon levelColorIcon(int color)
{
    // 2 * color is the even, closed image of that colour, so the choosers match the tree. For
    // example, colour 1 gives image 2, a closed blue folder.
    return QIcon(folderPixmap(colorOfImage(2 * color), false));
}

}  // namespace quillery::gui
