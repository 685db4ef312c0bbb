#pragma once
// Shared helpers for the core tests: a message sink that records what the
// core said, and a few file helpers.

#include "app/user_messages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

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
    QStringList texts() const;
    void clear() { messages.clear(); }
};

QString fixturePath(const QString& relative);
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// UTF-16 LE with byte-order mark, as the program writes its text files.
QByteArray utf16(const QString& text);

}  // namespace quillery::test
