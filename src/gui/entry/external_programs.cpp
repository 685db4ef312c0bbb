/*
 * Runs the configured editor over a plain-text field, and opens files with a chosen program or the
 * desktop's default.
 */
#include "entry/external_programs.h"

#include "entry/entry_settings_page.h"
#include "entry/external_editor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextCursor>
#include <QUrl>

namespace quillery::gui {

void EditInExternalEditor(QPlainTextEdit* field, const QString& programSettings, UserMessages& messages)
{
    // The editor is read from the settings file on every call.
    const QString editor = readExternalPrograms(IniFile(programSettings)).edit;
    const QString tempFolder = QFileInfo(programSettings).absolutePath();
    QString text = field->toPlainText();
    // The editor gets CRLF line ends; the edited text comes back and is converted to LF.
    text.replace(u'\n', QStringLiteral("\r\n"));
    // The form waits for the editor; the cursor says so.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExternalEditResult result = quillery::EditInExternalEditor(text, editor, tempFolder);
    // Restored before any error message, so the message does not show under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!result.edited) {
        messages.error(result.error);
        return;
    }
    // Replaced through the cursor, so that the user can undo the edit.
    QTextCursor all(field->document());
    all.select(QTextCursor::Document);
    all.insertText(result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void OpenWithProgram(const QString& program, const QString& file)
{
    if (program.isEmpty()) {
        // AssumeLocalFile makes a bare name a local file, not a host name.
        const QUrl url = QUrl::fromUserInput(file, QString(), QUrl::AssumeLocalFile);
        QDesktopServices::openUrl(url);
        return;
    }
    // The file goes as a single argument, with no shell splitting, and the result is not checked.
    QProcess::startDetached(program, {file});
}

}  // namespace quillery::gui
