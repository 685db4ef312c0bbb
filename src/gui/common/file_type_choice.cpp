/*
 * Finds a file dialog's chosen type by its position among the dialog's types.
 */
#include "common/file_type_choice.h"

#include <QFileDialog>

namespace quillery::gui {

int chosenFileTypeIndex(const QFileDialog& dialog)
{
    return fileTypeIndex(dialog, dialog.selectedNameFilter());
}

// A type matches the report exactly, or as the report followed by " (": "CSV (*.csv)" matches
// "CSV".
int fileTypeIndex(const QFileDialog& dialog, const QString& reported)
{
    const QStringList types = dialog.nameFilters();
    for (int i = 0; i < types.size(); ++i)
        if (types[i] == reported || types[i].startsWith(reported + QStringLiteral(" (")))
            return i;
    return -1;
}

}  // namespace quillery::gui
