#pragma once
// TfrmSplash: shown while the main window is made, which may take a while
// for a large collection.

#include <QWidget>

namespace quillery::gui {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    // Shows the window centred on the screen and paints it at once.
    void showNow();
};

}  // namespace quillery::gui
