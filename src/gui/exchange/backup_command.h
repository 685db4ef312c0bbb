#pragma once
// The backup command ("バックアップ(&B)..."): the save dialog's file type
// picks the form, the core writes it.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "exchange/backup.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace quillery::gui {

// The save dialog's five file types, in the order of BackupType.
QStringList backupFileTypes();
// The form of file type 0..4; nothing for any other index.
std::optional<BackupType> backupTypeOfFileType(int typeIndex);

struct BackupTarget {
    QString path;
    int typeIndex = -1;  // -1: the user cancelled
};

// Asks for the file to write, starting with an empty name.
BackupTarget chooseBackupFile(QWidget* parent);

// Asks for the file and writes the backup (the chosen name in small
// letters). True when a file was written.
bool runBackupCommand(QWidget* parent, const QString& dataFolder, const CollectionStore& store,
                      UserMessages& messages);

}  // namespace quillery::gui
