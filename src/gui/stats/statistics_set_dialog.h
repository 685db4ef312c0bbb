#pragma once
// TfrmStatisticsSet "表示集計項目": which items the statistics window's item
// chooser offers, one tick per item ("ShowItem" keys).

#include "collection/item_names.h"
#include "settings/ini_file.h"

#include <QDialog>

class QListWidget;

namespace quillery::gui {

class TfrmStatisticsSet : public QDialog {
    Q_OBJECT
public:
    // Ticks from `settings`; OK writes every tick back into it (the caller
    // saves the file).
    TfrmStatisticsSet(IniFile& settings, const ItemNames& names, QWidget* parent = nullptr);

    QListWidget* ClbItems;

private:
    void writeTicks();

    IniFile& settings_;
};

}  // namespace quillery::gui
