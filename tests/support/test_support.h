#pragma once
// Shared helpers for the core tests: a message sink that records what the
// core said, a few file helpers, and an environment variable for one test.

#include "app/user_messages.h"

#include <QByteArray>
#include <QtGlobal>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace quillery::test {

struct RecordedMessage {
    MessageKind kind;
    QString text;
    MessageButtons buttons;
    QString caption;  // empty: the kind's own
};

// Records every message; confirmations get `answer` (Ok/Yes by default).
class RecordingMessages : public UserMessages {
public:
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    MessageAnswer showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                MessageButtons buttons) override;
    QList<RecordedMessage> messages;
    bool agree = true;
    // When set, the answer to questions offering Yes, No and Cancel.
    std::optional<MessageAnswer> threeWayAnswer;
    QStringList texts() const;
    void clear() { messages.clear(); }
};

QString fixturePath(const QString& relative);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// UTF-16 LE with byte-order mark, as the program writes its text files.
QByteArray utf16(const QString& text);

// Sets an environment variable (a null value removes it) for the life of the
// object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace quillery::test
