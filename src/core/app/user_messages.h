#pragma once
// The core never shows a window. Every warning, error, information and
// question it has for the user goes through this interface: the desktop
// program answers it with message boxes, the command-line tool with standard
// error, and tests record it.

#include <QString>

namespace quillery {

enum class MessageKind { Warning, Error, Information, Confirmation };

// The buttons a message box offers. `Yes` is the single Yes button the error
// of a malformed collection line carries.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, Yes };

enum class MessageAnswer { Ok, Cancel, Yes, No };

class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) = 0;

    void warning(const QString& text) { show(MessageKind::Warning, text, MessageButtons::Ok); }
    void error(const QString& text, MessageButtons buttons = MessageButtons::Ok) { show(MessageKind::Error, text, buttons); }
    void information(const QString& text) { show(MessageKind::Information, text, MessageButtons::Ok); }
    // True when the user agreed (OK or Yes).
    bool confirm(const QString& text, MessageButtons buttons = MessageButtons::OkCancel)
    {
        const MessageAnswer a = show(MessageKind::Confirmation, text, buttons);
        return a == MessageAnswer::Ok || a == MessageAnswer::Yes;
    }
};

// The agreeing answer for a set of buttons: what a user pressing Enter gets.
inline MessageAnswer affirmativeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    default:
        return MessageAnswer::Yes;
    }
}

inline MessageAnswer negativeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::No;
    default:
        return affirmativeAnswer(buttons);
    }
}

}  // namespace quillery
