#pragma once
// The entry form's use of outside programs: a multi-line field edited in
// the external editor, and files opened with a chosen program or the
// desktop's own choice.

#include "app/user_messages.h"

#include <QString>

class QPlainTextEdit;

namespace quillery::gui {

// Hands the field's lines to the editor of the "Out Soft" Edit setting in
// `programSettings` (the program-wide Setting.ini, whose folder is the temp
// folder) and waits for it; the field takes the edited lines. When the
// editor cannot be run the field stays as it was and the user is told why.
void EditInExternalEditor(QPlainTextEdit* field, const QString& programSettings, UserMessages& messages);

// Opens `file` with `program`, or with the desktop's program for the file
// when `program` is empty. Failures are left to the desktop.
void OpenWithProgram(const QString& program, const QString& file);

}  // namespace quillery::gui
