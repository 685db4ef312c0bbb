#pragma once
// The desktop answer to the core's messages: modal message boxes with the
// icon and caption of their kind.

#include "app/user_messages.h"

class QWidget;

namespace quillery::gui {

class MessageBoxes : public UserMessages {
public:
    // Boxes are centred on the active window, or on `fallbackParent` when none
    // is active yet (during start-up).
    explicit MessageBoxes(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
    void setFallbackParent(QWidget* parent) { fallbackParent_ = parent; }

    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    MessageAnswer showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                MessageButtons buttons) override;

private:
    QWidget* fallbackParent_;
};

}  // namespace quillery::gui
