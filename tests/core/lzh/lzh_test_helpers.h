#pragma once
// Helpers shared by the LZH tests: folder snapshots, sample contents and
// running the independent LZH tools.

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

namespace quillery::test {

// Every file (path -> bytes) and folder (path + "/" -> empty) under `root`.
QMap<QString, QByteArray> folderSnapshot(const QString& root);

// Writes `bytes` to root/relative, creating the folders on the way.
void putFile(const QString& root, const QString& relative, const QByteArray& bytes);

// Text-like content that packs well.
QByteArray compressibleBytes(qsizetype size);
// Random content that does not pack at all; the same seed gives the same bytes.
QByteArray randomBytes(qsizetype size, unsigned seed);

struct ToolRun {
    int exitCode = -1;
    QString output;  // stdout and stderr together
};
bool toolInstalled(const QString& program);
// Runs with a UTF-8 locale, so tools that convert names can.
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDirectory);

}  // namespace quillery::test
