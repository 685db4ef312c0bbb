#pragma once
// Work that must happen on the window's thread (forms, settings files, the
// lookup result table) while a worker thread waits for it. The worker never
// holds a lock while it waits, and the window's thread never waits for a
// worker, so a plug-in that calls back into the window cannot deadlock it.

#include "app/user_messages.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <type_traits>

namespace quillery {

// Runs `work` on the thread of `context` and returns its result; runs it
// right away when already there. When `context` is gone, nothing runs and
// the result is a default value.
template <typename Work>
auto onThreadOf(QObject* context, Work work) -> decltype(work())
{
    using Result = decltype(work());
    const QPointer<QObject> alive(context);
    auto guarded = [&]() -> Result {
        if (!alive) {
            if constexpr (!std::is_void_v<Result>)
                return Result{};
            else
                return;
        }
        return work();
    };
    if (!context || QThread::currentThread() == context->thread())
        return guarded();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, guarded, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(context, [&] { result = guarded(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// UserMessages that a worker thread may use: each message is shown by the
// wrapped sink on the thread of `context`, the worker waiting for the answer.
// With the context gone, messages get the agreeing answer unseen.
class WindowThreadMessages : public UserMessages {
public:
    WindowThreadMessages(UserMessages& sink, QObject* context) : sink_(sink), context_(context) {}

    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        if (!context_)
            return affirmativeAnswer(buttons);
        return onThreadOf(context_.data(), [&] { return sink_.show(kind, text, buttons); });
    }
    MessageAnswer showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                MessageButtons buttons) override
    {
        if (!context_)
            return affirmativeAnswer(buttons);
        return onThreadOf(context_.data(), [&] { return sink_.showCaptioned(kind, caption, text, buttons); });
    }

private:
    UserMessages& sink_;
    QPointer<QObject> context_;
};

}  // namespace quillery
