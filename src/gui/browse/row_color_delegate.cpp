/*
 * Paints each list row in the user's colours: rowBackground picks the background from the row
 * number, selection and focus. A solid fill replaces the platform highlight unless rowBackground
 * asks to keep it.
 */
#include "browse/row_color_delegate.h"

#include "common/qt_colors.h"

#include <QAbstractItemView>
#include <QPainter>

namespace quillery::gui {

RowColorDelegate::RowColorDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

void RowColorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    // Focus is judged by row only, so every cell in the view's current row counts as focused.
    const bool focused = view_->currentIndex().row() == index.row();
    const RowBackground background = rowBackground(colors_, index.row(), selected, focused);
    if (!background.platformHighlight) {
        // Clearing the selected state stops the base paint from drawing the platform highlight
        // over the fill.
        opt.state.setFlag(QStyle::State_Selected, false);
        painter->fillRect(opt.rect, toQColor(background.color, opt.palette));
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

}  // namespace quillery::gui
