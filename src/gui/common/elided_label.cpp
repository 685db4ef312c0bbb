/*
 * A label that elides its text to its own width, draws it itself as one line, and keeps its
 * tooltip in step on every text change and resize.
 */
#include "common/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace quillery::gui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // An ignored width lets the layout shrink the label below its text's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    setAccessibleName(text);
    updateToolTip();
}

void ElidedLabel::clear()
{
    setText(QString());
}

QString ElidedLabel::shownText() const
{
    // The margin counts on both sides, matching the area paintEvent draws into.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

// Only the height counts: the width is whatever the layout gives.
QSize ElidedLabel::sizeHint() const
{
    return {0, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    // The tooltip is empty while the whole text fits, so only a cut text gets one.
    setToolTip(shownText() == text() ? QString() : text());
}

}  // namespace quillery::gui
