#pragma once
// TfrmWait: the small window a long run shows while it works, with a
// progress bar, a count and a stop button. Stopping, by the button, Escape
// or the close box, sets the process stop flag and destroys the window;
// the run sees the flag and ends.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillery::gui {

class WaitWindow : public QDialog {
    Q_OBJECT
public:
    explicit WaitWindow(const QString& caption, QWidget* owner = nullptr);

    // Shows current of maximum: the bar in whole percent, the label as
    // "current/maximum". A maximum of 0 or less changes nothing.
    void showCount(qint64 current, qint64 maximum);
    // Goes away without asking the run to stop.
    void dismiss();

    QProgressBar* bar() const { return bar_; }
    QLabel* countLabel() const { return LabelCount; }
    QPushButton* stopButton() const { return BtnStop; }

public Q_SLOTS:
    void reject() override;

private:
    QProgressBar* bar_;
    QLabel* LabelCount;
    QPushButton* BtnStop;
};

// The whole percent the bar shows, 0 to 100; computed in integers so that
// 29 of 100 shows 29, not a rounding error below it.
int waitBarPercent(qint64 current, qint64 maximum);

}  // namespace quillery::gui
