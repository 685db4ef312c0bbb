#pragma once
// TfrmColor "色の設定": the background of the tree and the lists and the three
// row colours of the lists.

#include "settings/vcl_colors.h"

#include <QDialog>

class QGridLayout;
class QPushButton;

namespace quillery::gui {

struct ListColors {
    VclColor background = 0xFFFFFF;  // Main Color
    VclColor odd = 0xFFFFFF;         // ListOddColor: the second, fourth, ... row
    VclColor even = 0xFFFFFF;        // ListEvenColor: the first, third, ... row
    VclColor select = 16772846;      // ListSelectColor
};

// A colour in the settings' 0x00BBGGRR form.
VclColor vclColorOf(const QColor& color);

class ColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorDialog(const ListColors& colors, QWidget* parent = nullptr);
    const ListColors& colors() const { return colors_; }
    // Tests set a sample without the platform chooser.
    void setSample(int index, VclColor color);

private:
    QPushButton* addSample(int index, const QString& caption, QGridLayout* grid, int row);
    void chooseSample(int index);
    void paintSample(int index);
    VclColor& sample(int index);

    ListColors colors_;
    QWidget* samples_[4] = {};
};

}  // namespace quillery::gui
