#include "common/plain_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

namespace quillery::gui {
namespace {

// The label that shows a tool tip itself takes the rich text made here.
bool isToolTipLabel(const QLabel* label)
{
    return label->inherits("QTipLabel") || label->objectName() == QLatin1String("qtooltip_label");
}

// The tool tip a widget or the cell under the pointer would show.
QString toolTipAt(QWidget* widget, const QPoint& at)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        view && view->viewport() == widget && !qobject_cast<QHeaderView*>(view)) {
        const QModelIndex index = view->indexAt(at);
        return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    }
    return widget->toolTip();
}

class PlainTextGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && label->textFormat() == Qt::AutoText && !isToolTipLabel(label))
                label->setTextFormat(Qt::PlainText);
        } else if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = toolTipAt(widget, help->pos());
            // Texts Qt reads as plain anyway take Qt's own way.
            if (tip.isEmpty() || !Qt::mightBeRichText(tip))
                return false;
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), widget);
            return true;
        }
        return false;
    }
};

}  // namespace

void installPlainTextGuard(QApplication& app)
{
    app.installEventFilter(new PlainTextGuard(&app));
}

}  // namespace quillery::gui
