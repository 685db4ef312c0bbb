#pragma once
// Runs a function whenever the watched widget loses the focus: the entry
// form's "on leaving the field" rules.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace quillery::gui {

class FocusLeaveWatcher : public QObject {
public:
    FocusLeaveWatcher(QWidget* watched, std::function<void()> left) : QObject(watched), left_(std::move(left))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            left_();
        return false;
    }

private:
    std::function<void()> left_;
};

}  // namespace quillery::gui
