#pragma once
// The external editor run: a multi-line field is handed to the user's text
// editor through the file "temp" in the temp folder, and the field takes
// what the editor left there once it exits. The run waits for the editor.

#include <QString>
#include <QStringList>

namespace quillery {

// The stored editor that stands for "the system's text editor".
inline const QString kDefaultEditor = QStringLiteral("NOTEPAD.EXE");

// The program and leading arguments that run `editor` (the Edit setting).
// "NOTEPAD.EXE", when no such program is installed, means the desktop's
// text editor: $VISUAL, then the desktop's default for text/plain. Empty
// when nothing can be run.
QStringList editorCommand(const QString& editor);

struct ExternalEditResult {
    bool edited = false;
    QString text;   // the edited text, lines ending in CR LF
    QString error;  // for the user, when not edited
};

// Writes `text` to tempFolder + "temp" (UTF-16 LE with byte-order mark),
// runs the editor on it, waits until it exits, reads the file back (its
// byte-order mark decides the encoding) and removes it. When the editor
// cannot be started, the error begins with "実行できません (" + the system
// error number + ")" and the temp file stays.
ExternalEditResult EditInExternalEditor(const QString& text, const QString& editor, const QString& tempFolder);

}  // namespace quillery
