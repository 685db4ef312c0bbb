#pragma once
// The three classification table files as the table dialog edits them: made
// anew with every built-in name, read as plain text and written back as
// typed.

#include "io/atomic_file.h"

#include <QString>

namespace quillery {

struct ClassificationFiles {
    QString code0;  // Code0.ini, section Code1: the target readership
    QString code1;  // Code1.ini, section Code2: the form of publication
    QString code2;  // Code2.ini, section Code3: the subject
};

// The text of a new file of each table: Code1 and Code2 with the keys 0..9,
// Code3 with the keys 0..98 (no leading zero), empty names included.
QString newReadershipTable();
QString newFormTable();
QString newSubjectTable();

// Writes all three files anew (UTF-16 LE with byte-order mark). Stops at the
// first failure; the result names its reason.
WriteResult KindCDMakeIni(const ClassificationFiles& files);

// A table file as text with "\n" line ends, for editing; empty when missing.
QString readTableText(const QString& path, QString* error = nullptr);
// Writes edited text back as typed, with CR LF line ends.
WriteResult writeTableText(const QString& path, const QString& text);

}  // namespace quillery
