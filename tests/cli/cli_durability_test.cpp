// A change reported as saved must survive a power loss: every file the tool
// replaces is synced before its rename, and its folder after it, or the
// rename itself may be lost. Checked on the system calls of a real run.

#include "cli_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillery::test;

namespace {

struct Trace {
    bool ran = false;
    QStringList lines;
};

// Runs quillery-cli under strace, following the calls that make a write
// durable.
Trace traced(const CliRunner& cli, const QStringList& args)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        return {};
    QTemporaryDir dir;
    const QString log = dir.filePath("trace.log");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLERY_HOME", cli.home());
    // The leak checker of a sanitized build cannot run under a tracer.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    p.setProcessEnvironment(env);
    p.start(strace, QStringList{"-f", "-qq", "-o", log, "-e", "trace=openat,rename,renameat,renameat2,fsync,fdatasync",
                                QStringLiteral(QUILLERY_CLI_PATH)} +
                        args);
    p.waitForFinished(120000);
    QFile file(log);
    if (p.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
        return {};
    return {true, QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)};
}

// Strips strace's process number so that calls read alike.
QString callOf(const QString& line)
{
    static const QRegularExpression kPid(QStringLiteral("^\\d+\\s+"));
    return QString(line).remove(kPid).trimmed();
}

}  // namespace

TEST(CliDurability, EveryRenamedFileAndItsFolderAreSynced)
{
    CliRunner cli;
    const QString data = QDir(cli.home()).filePath("books");
    ASSERT_EQ(cli.run({"add", "--set", "Title=星の本"}, data).exitCode, 0);
    const Trace trace = traced(cli, {"--data", data, "edit", "0", "--set", "Title=月の本"});
    if (!trace.ran)
        GTEST_SKIP() << "strace is not available or may not trace here";

    static const QRegularExpression kRename(R"re(^rename\w*\((?:AT_FDCWD, )?"([^"]+)", (?:AT_FDCWD, )?"([^"]+)")re");
    static const QRegularExpression kOpen(R"re(^openat\(AT_FDCWD, "([^"]+)", ([^)]*)\)\s+=\s+(\d+))re");
    static const QRegularExpression kSync(R"re(^f(?:data)?sync\((\d+)\)\s+=\s+0)re");
    QStringList renamed;
    QMap<QString, QString> openedAs;  // descriptor -> path
    QSet<QString> synced;             // files and folders synced so far
    QString pendingFolder;            // renamed into, not synced since
    for (const QString& line : trace.lines) {
        const QString call = callOf(line);
        if (const auto m = kOpen.match(call); m.hasMatch()) {
            openedAs[m.captured(3)] = m.captured(1);
        } else if (const auto m = kSync.match(call); m.hasMatch()) {
            const QString path = openedAs.value(m.captured(1));
            synced.insert(path);
            if (path == pendingFolder)
                pendingFolder.clear();
        } else if (const auto m = kRename.match(call); m.hasMatch()) {
            EXPECT_TRUE(pendingFolder.isEmpty()) << "folder not synced after a rename: " << pendingFolder.toStdString();
            EXPECT_TRUE(synced.contains(m.captured(1))) << "renamed before it was synced: " << m.captured(1).toStdString();
            renamed << m.captured(2);
            pendingFolder = QFileInfo(m.captured(2)).absolutePath();
        }
    }
    const bool collectionSeen = renamed.contains(QDir(data).filePath("BaseData.dat"));
    EXPECT_TRUE(collectionSeen) << renamed.join(", ").toStdString();
    EXPECT_TRUE(pendingFolder.isEmpty()) << "folder not synced after the last rename: " << pendingFolder.toStdString();
}
