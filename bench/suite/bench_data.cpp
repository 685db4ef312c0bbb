/*
 * Prepares one generated data folder per collection size under a root, regenerating it only when
 * its stamp file does not match. It hands out scratch copies in a work subfolder so that
 * measurements never change the generated files. QuietMessages records warnings and errors while
 * answering every message affirmatively, and the memory functions read and reset this process's
 * figures from /proc.
 */
#include "bench_data.h"

#include "collection_generator.h"
#include "io/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <malloc.h>

namespace quillery::bench {
namespace {

// Written last, after the collection: a folder without it was interrupted
// and is generated again.
QString stampPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("generated.txt")); }

// The stamp names both the volume count and the seed, so a new kDefaultSeed regenerates every
// folder.
QString stampText(int volumes) { return QStringLiteral("volumes=%1 seed=%2\n").arg(volumes).arg(kDefaultSeed); }

}  // namespace

QString DataSet::workFolder() const
{
    const QString work = QDir(folder).filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    return work;
}

QString DataSet::freshCopy() const
{
    const QString copy = QDir(workFolder()).filePath(QStringLiteral("BaseData.dat"));
    // QFile::copy refuses to overwrite, so a copy left by an earlier measurement is removed first.
    QFile::remove(copy);
    return QFile::copy(baseData, copy) ? copy : QString();
}

QString DataSet::freshDataFolder(const QString& name) const
{
    QDir copy(QDir(workFolder()).filePath(name));
    // removeRecursively also succeeds when the folder does not exist yet.
    if (!copy.removeRecursively() || !QDir().mkpath(copy.path()))
        return {};
    for (const QString& file : {QStringLiteral("BaseData.dat"), QStringLiteral("Kategorie.dat")}) {
        if (!QFile::copy(QDir(folder).filePath(file), copy.filePath(file)))
            return {};
    }
    return copy.path();
}

DataSet prepareDataSet(const QString& root, int volumes, QString* error)
{
    DataSet set;
    set.volumes = volumes;
    set.folder = QDir(root).filePath(QString::number(volumes));
    set.baseData = QDir(set.folder).filePath(QStringLiteral("BaseData.dat"));
    // A missing or different stamp makes the folder be regenerated; the stamp is written only
    // after the data was written successfully.
    if (readWholeFile(stampPath(set.folder)) != stampText(volumes).toUtf8()) {
        WriteResult written = writeSyntheticDataFolder(set.folder, volumes, kDefaultSeed);
        if (written)
            written = writeFileAtomically(stampPath(set.folder), stampText(volumes).toUtf8());
        if (!written) {
            *error = written.error;
            return {};
        }
    }
    set.fileBytes = QFileInfo(set.baseData).size();
    return set;
}

MessageAnswer QuietMessages::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    if (kind == MessageKind::Error || kind == MessageKind::Warning)
        errors << text;
    return affirmativeAnswer(buttons);
}

MemoryUse currentMemoryUse()
{
    MemoryUse use;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return use;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value after the key is in kB: "VmRSS:   1234 kB" gives 1234 * 1024 bytes.
        auto kilobytes = [&](const char* key) { return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024; };
        if (line.startsWith("VmRSS:"))
            use.resident = kilobytes("VmRSS:");
        else if (line.startsWith("VmHWM:"))
            use.peak = kilobytes("VmHWM:");
    }
    return use;
}

void restartPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the peak resident size to the current one on Linux.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}  // namespace quillery::bench
