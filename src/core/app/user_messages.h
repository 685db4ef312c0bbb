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
    // A message under its kind's caption ("警告", "エラー", "情報", "確認").
    virtual MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
    // A message whose box carries a caption of its own (the import's failing
    // line: "エラーが発生しました"). Sinks without captions show it as above.
    virtual MessageAnswer showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                        MessageButtons buttons)
    {
        (void)caption;
        return show(kind, text, buttons);
    }

    // An empty `caption` is the kind's own.
    void warning(const QString& text, const QString& caption = {})
    {
        showWith(MessageKind::Warning, caption, text, MessageButtons::Ok);
    }
    void error(const QString& text, MessageButtons buttons = MessageButtons::Ok, const QString& caption = {})
    {
        showWith(MessageKind::Error, caption, text, buttons);
    }
    void information(const QString& text, const QString& caption = {})
    {
        showWith(MessageKind::Information, caption, text, MessageButtons::Ok);
    }
    // True when the user agreed (OK or Yes).
    bool confirm(const QString& text, MessageButtons buttons = MessageButtons::OkCancel, const QString& caption = {})
    {
        const MessageAnswer a = showWith(MessageKind::Confirmation, caption, text, buttons);
        return a == MessageAnswer::Ok || a == MessageAnswer::Yes;
    }

private:
    MessageAnswer showWith(MessageKind kind, const QString& caption, const QString& text, MessageButtons buttons)
    {
        return caption.isEmpty() ? show(kind, text, buttons) : showCaptioned(kind, caption, text, buttons);
    }
};

// Passes messages on and counts them, so that a caller can tell whether a
// step said anything (a value it refused, a file it could not read).
class CountingMessages : public UserMessages {
public:
    explicit CountingMessages(UserMessages& inner) : inner_(inner) {}
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        ++count;
        return inner_.show(kind, text, buttons);
    }
    int count = 0;

private:
    UserMessages& inner_;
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
