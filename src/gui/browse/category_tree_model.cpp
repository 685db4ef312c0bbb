#include "browse/category_tree_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillery::gui {
namespace {

QColor colorOfImage(int imageIndex)
{
    static const QColor colors[4] = {QColor(0x2e, 0x9d, 0x4a), QColor(0x2f, 0x6f, 0xd6), QColor(0xe0, 0x5a, 0xa8),
                                     QColor(0x30, 0x30, 0x30)};
    return colors[qBound(0, imageIndex / 2, 3)];
}

// A closed folder for a node, an open one for the selected node.
QPixmap folderPixmap(const QColor& color, bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
    p.drawPath(tab);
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

}  // namespace

CategoryTreeModel::CategoryTreeModel(QObject* parent) : QStandardItemModel(parent) {}

void CategoryTreeModel::show(const CategoryTree& tree)
{
    clear();
    items_.assign(tree.nodes.size(), nullptr);
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const CategoryNode& node = tree.nodes[i];
        auto* item = new QStandardItem(levelIcon(node.imageIndex, node.selectedImageIndex), node.caption);
        item->setEditable(false);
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
    icon.addPixmap(folderPixmap(colorOfImage(imageIndex), imageIndex % 2 == 1), QIcon::Normal);
    icon.addPixmap(folderPixmap(colorOfImage(selectedImageIndex), selectedImageIndex % 2 == 1), QIcon::Selected);
    return icon;
}

QIcon levelColorIcon(int color)
{
    return QIcon(folderPixmap(colorOfImage(2 * color), false));
}

}  // namespace quillery::gui
