#pragma once
// The export command: the volumes of the detail list (category page) or the
// find list (search page) written as a record file the user picks.

#include "app/user_messages.h"
#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace quillery::gui {

// The save dialog's four file types, in their order.
QStringList exportFileTypes();
// The record file encoding of file type 0..3 (the first and third both write
// UTF-16; only their suggested extension differs).
QString exportEncodingOfType(int typeIndex);

struct ExportTarget {
    QString path;
    int typeIndex = -1;  // -1: the user cancelled
};

// Asks for the file: initial folder `folder`, no name, default extension csv.
ExportTarget chooseExportFile(QWidget* parent, const QString& folder);

using ExportChooser = std::function<ExportTarget(const QString& folder)>;

// Runs the command. `rows` are record numbers into `table`; null rows mean
// the shown page has no list to export. True when a file was written.
bool runExport(const RecordTable& table, const std::vector<int>* rows, const QString& dataFolder,
               const ExportChooser& choose, UserMessages& messages);

}  // namespace quillery::gui
