/*
 * Builds test trees on disk, reads them back and runs outside LZH tools. folderSnapshot walks a
 * folder recursively into a map keyed by relative paths with "/" separators, with folders marked
 * by a trailing "/", so two trees compare with one equality. putFile, compressibleBytes and
 * randomBytes create the inputs, and runTool runs a program with merged output and a time limit.
 */
#include "lzh_test_helpers.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <random>

namespace quillery::test {

QMap<QString, QByteArray> folderSnapshot(const QString& root)
{
    QMap<QString, QByteArray> snapshot;
    const QDir base(root);
    // Hidden and System flags make dot-named and special entries appear, so nothing in a tree
    // escapes comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = base.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            snapshot.insert(relative + u'/', {});
        } else {
            QFile file(it.filePath());
            // Uses EXPECT because ASSERT cannot be used in a function returning a value; a file
            // that fails to open is recorded as empty.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << it.filePath().toStdString();
            snapshot.insert(relative, file.readAll());
        }
    }
    return snapshot;
}

void putFile(const QString& root, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relative);
    // An ASSERT here returns from putFile only, and the calling test carries on after recording
    // the failure.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray compressibleBytes(qsizetype size)
{
    QByteArray bytes;
    // Appends UTF-8 lines with varying numbers until the size is reached. The truncate gives
    // exactly `size` bytes and may cut a multi-byte character.
    for (int line = 0; bytes.size() < size; ++line)
        bytes += QStringLiteral("%1,\"吾輩は猫である 第%2巻\",夏目漱石,%3,978-4-%4\r\n")
                     .arg(line)
                     .arg(line % 37)
                     .arg(1905 + line % 11)
                     .arg(qint64(line) * 7919 % 100000)
                     .toUtf8();
    bytes.truncate(size);
    return bytes;
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    // std::mt19937 is fully specified by the standard, so a seed yields the same bytes on every
    // platform. Each byte is the low 8 bits of one output.
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(generator() & 0xFF);
    return bytes;
}

bool toolInstalled(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // After 60 seconds without finishing, the default ToolRun is returned: exit code -1 and empty
    // output.
    if (!process.waitForFinished(60000))
        return {};
    ToolRun run;
    // A crashed process reports -1 instead of its exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

}  // namespace quillery::test
