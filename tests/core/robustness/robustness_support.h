#pragma once
// Helpers for the robustness tests: a generated collection written through
// the core's line writer, and child processes run to the end or killed at a
// chosen moment.

#include "collection/record_line.h"
#include "io/text_codec.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <thread>

namespace quillery::test {

// The lines of a collection of `count` volumes with a few filled items each.
inline QStringList generatedCollectionLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    std::array<QString, kLastItem + 1> fields;
    for (int i = 0; i < count; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
        fields[Item::ISBN] = QStringLiteral("978410%1").arg(i, 7, 10, QChar(u'0'));
        fields[Item::Title] = QStringLiteral("題名 ") + n;
        fields[Item::TitleKana] = QStringLiteral("ダイメイ ") + n;
        fields[Item::Volume] = QString::number(i % 12 + 1);
        fields[Item::Author1] = QStringLiteral("著者 %1").arg(i % 97);
        fields[Item::Publication] = QStringLiteral("出版社 %1").arg(i % 13);
        fields[Item::Memo] = QStringLiteral("一行目 %1\r\n二行目").arg(i);
        fields[Item::Purachase] = QStringLiteral("購入");
        fields[Item::Price] = QString::number(400 + i % 900);
        fields[Item::UKNO] = QStringLiteral("0");
        lines << recordLineFromFields(fields);
    }
    return lines;
}

inline QByteArray collectionBytes(const QStringList& lines)
{
    return encodeUtf16LeWithBom(joinLinesCrLf(lines));
}

// The environment a child runs in: its own program folder, so that nothing
// lands beside the built executables.
inline QProcessEnvironment childEnvironment(const QString& programFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLERY_HOME"), programFolder);
    // A killed child is the point of the test, not a leak worth a report.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

struct Finished {
    int exitCode = -1;
    QByteArray standardError;
    qint64 milliseconds = 0;
};

inline Finished runToEnd(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError(), timer.elapsed()};
}

// Starts the program, waits `delay` and kills it with SIGKILL (unless it
// ended first). True when the kill came before the program ended.
inline bool runAndKill(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                       std::chrono::microseconds delay)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return false;
    std::this_thread::sleep_for(delay);
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(30000);
    return p.exitStatus() == QProcess::CrashExit;
}

}  // namespace quillery::test
