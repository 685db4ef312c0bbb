/*
 * Implements the recording message sink, which stores each message and answers it from its own
 * settings with no dialog, plus file helpers for fixtures and scratch files.
 */
#include "support/test_support.h"

#include "io/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace quillery::test {

MessageAnswer RecordingMessages::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    messages.append({kind, text, buttons, {}});
    // threeWayAnswer overrides only Yes/No/Cancel questions; every other message follows agree.
    if (threeWayAnswer && buttons == MessageButtons::YesNoCancel)
        return *threeWayAnswer;
    return agree ? affirmativeAnswer(buttons) : negativeAnswer(buttons);
}

MessageAnswer RecordingMessages::showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                               MessageButtons buttons)
{
    // Same as show() but keeps the caption; show() stores it empty.
    messages.append({kind, text, buttons, caption});
    if (threeWayAnswer && buttons == MessageButtons::YesNoCancel)
        return *threeWayAnswer;
    return agree ? affirmativeAnswer(buttons) : negativeAnswer(buttons);
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

QString fixturePath(const QString& relative)
{
    // The fixtures directory comes from a compile-time macro, joined to the slash literal.
    return QStringLiteral(QUILLERY_FIXTURES_DIR "/") + relative;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE in a void function fails the test and returns, so nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray utf16(const QString& text) { return encodeUtf16LeWithBom(text); }

}  // namespace quillery::test
