#pragma once
// Why a file could not be read or written, in words the user understands.
//
// Every reader and writer that reports to the user names the file and then
// gives one of these reasons: the common causes (read-only storage, a full
// disk, no permission, a missing folder, a file in use) in plain Japanese,
// the system's own text only for the rare rest.

#include <QString>

class QFileDevice;

namespace quillery {

enum class FileAction { Read, Write };

// The reason for a failed system call, from its errno value.
QString fileErrorReason(int systemError, FileAction action = FileAction::Write);

// The reason a QFile, QSaveFile or similar device gave up. Qt keeps only the
// system's text, so the common causes are recognised from it.
QString fileErrorReason(const QFileDevice& device, FileAction action = FileAction::Write);

// The same for an error text of a library that only reports text (the
// archive reader, std::filesystem): recognised where it is a system error.
QString fileErrorReasonFromText(const QString& systemText, FileAction action = FileAction::Write);

// The message shown for a failed file: what failed, the file, and the reason,
// one per line. An empty reason leaves its line out.
QString fileFailureMessage(const QString& whatFailed, const QString& path, const QString& reason);

}  // namespace quillery
