#pragma once
// A one-line label that never widens its window: a text longer than the
// label is drawn cut with "…", and then the whole text is its tooltip.
// text() and the accessible name keep the whole text.

#include <QLabel>

namespace quillery::gui {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so the tooltip follows the text.
    void setText(const QString& text);
    void clear();
    // The text as drawn at the label's present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};

}  // namespace quillery::gui
