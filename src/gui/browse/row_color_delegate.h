#pragma once
// Draws list rows in the user's colours: odd and even rows, and a selected
// row that is not the focused one in the selected-row colour. The focused
// selected row keeps the platform's highlight.

#include "browse/row_colors.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace quillery::gui {

class RowColorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowColorDelegate(QAbstractItemView* view);
    void setColors(const RowColors& colors) { colors_ = colors; }
    const RowColors& colors() const { return colors_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
    RowColors colors_;
};

}  // namespace quillery::gui
