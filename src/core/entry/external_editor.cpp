/*
 * Hands a multi-line field to an external editor. EditInExternalEditor writes the text into "temp"
 * in the temp folder, resolves the program through editorCommand, starts it with the file path as
 * the last argument, blocks until it exits, then reads the file back, decodes it and removes it.
 * When the stored name is the default and no such program exists, editorCommand falls back to
 * $VISUAL and then to the desktop entry that xdg-mime names for text/plain. Every failure becomes
 * a user message in result.error, and edited stays false.
 */
#include "entry/external_editor.h"

#include "io/atomic_file.h"
#include "io/file_error.h"
#include "io/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

namespace quillery {
namespace {

const QString kTempName = QStringLiteral("temp");

// The command of a desktop entry's Exec key without its field codes; the
// file goes where the entry asks for it, else at the end (the run appends it).
QStringList desktopEntryCommand(const QString& desktopFile)
{
    // The applications folders are searched in standard order. An entry file that is missing, has
    // an empty Exec or names a program not found is skipped, and the next folder is tried.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString path = QDir(folder).filePath(desktopFile);
        if (!QFileInfo::exists(path))
            continue;
        QSettings entry(path, QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QStringList command = QProcess::splitCommand(entry.value(QStringLiteral("Exec")).toString());
        // Drops field codes such as %f or %U: any two-character part beginning with '%'. The temp
        // path is appended by the run instead.
        command.removeIf([](const QString& part) { return part.size() == 2 && part.startsWith(u'%'); });
        if (!command.isEmpty() && !QStandardPaths::findExecutable(command.front()).isEmpty())
            return command;
    }
    return {};
}

QStringList desktopTextEditor()
{
    // VISUAL may carry arguments; its first part must be found as an executable for it to be used.
    const QStringList visual = QProcess::splitCommand(qEnvironmentVariable("VISUAL"));
    if (!visual.isEmpty() && !QStandardPaths::findExecutable(visual.front()).isEmpty())
        return visual;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("text/plain")});
    // Waits at most 5000 ms; a timeout or a failure to start xdg-mime gives an empty command.
    if (!query.waitForFinished(5000))
        return {};
    // Trimmed, so the line break after the printed desktop file name is dropped.
    const QString desktopFile = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    return desktopFile.isEmpty() ? QStringList() : desktopEntryCommand(desktopFile);
}

// Why `program` cannot be started, as the system would say it.
int startFailure(const QString& program)
{
    // Turns a failed start into an errno value: no name or no file gives ENOENT, a directory or
    // non-executable file gives EACCES, and an existing executable that still failed gives
    // ENOEXEC.
    if (program.isEmpty())
        return ENOENT;
    const QString found = QStandardPaths::findExecutable(program);
    // A program not found on the search path is checked as the path it was given as.
    const QFileInfo info(found.isEmpty() ? program : found);
    if (!info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return ENOEXEC;
}

QString notStartable(int systemError, const QString& program)
{
    return fileFailureMessage(QStringLiteral("実行できません (%1)").arg(systemError), program,
                              fileErrorReason(systemError, FileAction::Read));
}

}  // namespace

QStringList editorCommand(const QString& editor)
{
    // An empty name yields no command, which the run reports as ENOENT.
    if (editor.isEmpty())
        return {};
    // A program found on the search path, or any absolute path, is used as given; an absolute path
    // that does not exist fails later at start.
    if (!QStandardPaths::findExecutable(editor).isEmpty() || QFileInfo(editor).isAbsolute())
        return {editor};
    // Case-insensitive, so "notepad.exe" also stands for the desktop's text editor.
    if (editor.compare(kDefaultEditor, Qt::CaseInsensitive) == 0)
        return desktopTextEditor();
    return {editor};
}

ExternalEditResult EditInExternalEditor(const QString& text, const QString& editor, const QString& tempFolder)
{
    ExternalEditResult result;
    const QString tempFile = QDir(tempFolder).filePath(kTempName);
    const QString lines = joinLinesCrLf([&] {
        QList<QString> out;
        for (QStringView line : splitLines(text))
            out << line.toString();
        return out;
    }());
    // Written as UTF-16 LE with a byte-order mark through writeFileAtomically; when that fails no
    // editor is run and the message names the temp path.
    const WriteResult written = writeFileAtomically(tempFile, encodeUtf16LeWithBom(lines));
    if (!written) {
        result.error = fileFailureMessage(QStringLiteral("一時ファイルを保存できませんでした。"), tempFile,
                                          written.error);
        return result;
    }

    const QStringList command = editorCommand(editor);
    if (command.isEmpty()) {
        result.error = notStartable(ENOENT, editor);
        return result;
    }
    // An argument list, never a shell line: the path reaches the editor as
    // one argument whatever it holds.
    QProcess process;
    process.setProgram(command.front());
    process.setArguments(command.mid(1) << tempFile);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // Waits with no time limit. On failure the reason is worked out from the program itself, and
    // the temp file is left in place.
    if (!process.waitForStarted(-1)) {
        result.error = notStartable(startFailure(command.front()), command.front());
        return result;
    }
    // The exit code is not checked, so any exit, crash included, counts as finished.
    process.waitForFinished(-1);

    QString readError;
    bool exists = false;
    // A file the editor deleted reads as not existing without an error; that case is turned into
    // an ENOENT read error, so an empty result never stands for a vanished file.
    const QByteArray bytes = readWholeFile(tempFile, &exists, &readError);
    if (!exists && readError.isEmpty())
        readError = fileErrorReason(ENOENT, FileAction::Read);
    if (!readError.isEmpty()) {
        result.error = fileFailureMessage(QStringLiteral("編集したファイルを読み込めませんでした。"), tempFile,
                                          readError);
        return result;
    }
    // Removed only after a successful read; when the read fails the file stays for the user. The
    // outcome of the removal is not checked.
    QFile::remove(tempFile);
    QList<QString> edited;
    // decodeText chooses the encoding by the byte-order mark, so an editor that saves in another
    // encoding with its mark still reads back correctly.
    const QString decoded = decodeText(bytes);
    for (QStringView line : splitLines(decoded))
        edited << line.toString();
    // No lines at all give an empty text rather than a lone line break.
    result.text = edited.isEmpty() ? QString() : joinLinesCrLf(edited);
    // The field holds lines, not a final line break.
    if (result.text.endsWith(QStringLiteral("\r\n")))
        result.text.chop(2);
    // Set only here, after the file was read back, so every early return leaves edited false.
    result.edited = true;
    return result;
}

}  // namespace quillery
