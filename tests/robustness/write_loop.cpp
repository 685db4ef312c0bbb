// A second process for the robustness tests.
//
//   quillery_write_loop ini PATH     saves PATH as a settings file over and
//                                    over, every key of one save carrying
//                                    the same round number
//   quillery_write_loop lines PATH   appends numbered lines to a line file
//                                    over and over
//   quillery_write_loop rewrite PATH FROM TO (rename|inplace)
//                                    replaces the text FROM by TO (same
//                                    length) in the collection file, either
//                                    atomically or in place keeping the
//                                    modification second
//
// The loops run until killed; each write goes through the core's writers.

#include "io/atomic_file.h"
#include "io/text_codec.h"
#include "settings/ini_file.h"
#include "settings/line_file.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

using namespace quillery;

namespace {

constexpr int kIniKeys = 300;
constexpr int kMaxLines = 1500;

int fail(const QString& why)
{
    std::fprintf(stderr, "quillery_write_loop: %s\n", qPrintable(why));
    return 1;
}

int loopIni(const QString& path)
{
    for (int round = IniFile(path).readInteger(u"Loop", u"Round", 0) + 1;; ++round) {
        IniFile ini(path);
        if (!ini.loadError().isEmpty())
            return fail(ini.loadError());
        ini.writeInteger(u"Loop", u"Round", round);
        for (int k = 0; k < kIniKeys; ++k)
            ini.writeString(u"Values", QStringLiteral("Key%1").arg(k), QStringLiteral("値%1-%2").arg(round).arg(k));
        if (const WriteResult r = ini.save(); !r)
            return fail(r.error);
    }
}

int loopLines(const QString& path)
{
    for (;;) {
        const qsizetype count = readLineFile(path).size();
        // A long file is started afresh so that each append stays quick.
        const WriteResult r = count >= kMaxLines ? writeLineFile(path, {})
                                                 : AppendLine(path, QStringLiteral("行 %1 の内容").arg(count));
        if (!r)
            return fail(r.error);
    }
}

int rewrite(const QString& path, const QString& from, const QString& to, const QString& how)
{
    if (from.size() != to.size())
        return fail("FROM and TO differ in length");
    QString text = decodeText(readWholeFile(path));
    if (!text.contains(from))
        return fail("FROM not found");
    const QByteArray bytes = encodeUtf16LeWithBom(text.replace(from, to));
    if (how == u"rename")
        return writeFileAtomically(path, bytes) ? 0 : fail("write failed");

    struct stat before {};
    const QByteArray native = QFile::encodeName(path);
    if (stat(native.constData(), &before) != 0)
        return fail("stat failed");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size())
        return fail(file.errorString());
    file.close();
    // Same second, same size, same inode: only the sub-second part of the
    // modification time tells this file from the one that was loaded.
    timespec times[2] = {before.st_atim, before.st_mtim};
    times[1].tv_nsec = (before.st_mtim.tv_nsec + 1) % 1000000000;
    if (utimensat(AT_FDCWD, native.constData(), times, 0) != 0)
        return fail("utimensat failed");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"ini")
        return loopIni(args[2]);
    if (args.size() == 3 && args[1] == u"lines")
        return loopLines(args[2]);
    if (args.size() == 6 && args[1] == u"rewrite")
        return rewrite(args[2], args[3], args[4], args[5]);
    return fail("usage: ini PATH | lines PATH | rewrite PATH FROM TO (rename|inplace)");
}
