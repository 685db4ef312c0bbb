/*
 * Edits a copy of four ListColors values through a swatch and a "..." button for each one. Sample
 * numbers 0 to 3 link the swatch in samples_, the button's lambda and the field returned by
 * sample(). Choosing a colour writes it into colors_ and repaints the swatch, and the caller reads
 * colors() once the dialog is done.
 */
#include "browse/color_dialog.h"
#include "common/dialog_buttons.h"

#include "common/qt_colors.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillery::gui {

VclColor vclColorOf(const QColor& color)
{
    // Red goes in the low byte and blue in bits 16 to 23. For example, RGB (0x12, 0x34, 0x56)
    // becomes 0x563412.
    return VclColor(color.red()) | VclColor(color.green()) << 8 | VclColor(color.blue()) << 16;
}

ColorDialog::ColorDialog(const ListColors& colors, QWidget* parent) : QDialog(parent), colors_(colors)
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("色の設定"));
    auto* basic = new QGroupBox(QStringLiteral("基本"), this);
    auto* basicGrid = new QGridLayout(basic);
    // The sample numbers passed here must match the cases in sample() and the four slots of
    // samples_.
    addSample(0, QStringLiteral("背景"), basicGrid, 0);
    auto* list = new QGroupBox(QStringLiteral("一覧"), this);
    auto* listGrid = new QGridLayout(list);
    addSample(1, QStringLiteral("1行目"), listGrid, 0);
    addSample(2, QStringLiteral("2行目"), listGrid, 1);
    addSample(3, QStringLiteral("セレクト行"), listGrid, 2);

    QDialogButtonBox* buttons = addOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Swatches are painted only after all four exist, since paintSample reads samples_.
    for (int i = 0; i < 4; ++i)
        paintSample(i);
}

QPushButton* ColorDialog::addSample(int index, const QString& caption, QGridLayout* grid, int row)
{
    auto* swatch = new QFrame(this);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(120, 22);
    // Without auto-fill, the palette's Window colour would not be painted behind the frame.
    swatch->setAutoFillBackground(true);
    samples_[index] = swatch;
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setToolTip(QStringLiteral("色設定"));
    button->setFixedWidth(32);
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(swatch, row, 1);
    grid->addWidget(button, row, 2);
    // index is captured by value, so each button edits its own sample.
    connect(button, &QPushButton::clicked, this, [this, index] { chooseSample(index); });
    return button;
}

VclColor& ColorDialog::sample(int index)
{
    switch (index) {
    case 0: return colors_.background;
    case 1: return colors_.even;  // the first row has index 0
    case 2: return colors_.odd;
    default: return colors_.select;
    }
}

void ColorDialog::setSample(int index, VclColor color)
{
    sample(index) = color;
    paintSample(index);
}

void ColorDialog::chooseSample(int index)
{
    const QColor chosen = QColorDialog::getColor(toQColor(sample(index), palette()), this, QStringLiteral("色の設定"));
    // Cancelling the platform chooser returns an invalid colour, and the sample is left unchanged.
    if (chosen.isValid())
        setSample(index, vclColorOf(chosen));
}

void ColorDialog::paintSample(int index)
{
    QPalette p = samples_[index]->palette();
    // The Window role is what auto-fill paints.
    p.setColor(QPalette::Window, toQColor(sample(index), palette()));
    samples_[index]->setPalette(p);
}

}  // namespace quillery::gui
