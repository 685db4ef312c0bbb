/*
 * Dialog listing every statistics item with a tick read from the settings; accepting it writes
 * each tick back into the same IniFile, which the caller saves. Each entry stores its item number
 * in Qt::UserRole, so the write-back does not depend on the captions or their order.
 */
#include "stats/statistics_set_dialog.h"

#include "common/dialog_buttons.h"
#include "stats/statistics_items.h"
#include "stats/statistics_settings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace quillery::gui {

TfrmStatisticsSet::TfrmStatisticsSet(IniFile& settings, const ItemNames& names, QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmStatisticsSet"));
    setWindowTitle(QStringLiteral("表示集計項目"));
    auto* label = new QLabel(QStringLiteral("集計する項目に表示する項目(&I)"), this);
    ClbItems = new QListWidget(this);
    ClbItems->setObjectName(QStringLiteral("ClbItems"));
    ClbItems->setAccessibleName(QStringLiteral("集計する項目に表示する項目"));
    label->setBuddy(ClbItems);
    // The captions come from the item names, and entries can be ticked and selected but not
    // edited.
    for (int item : statisticsItems()) {
        auto* entry = new QListWidgetItem(statisticsItemCaption(names, item), ClbItems);
        entry->setData(Qt::UserRole, item);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(readShowItem(settings, item) ? Qt::Checked : Qt::Unchecked);
    }
    ClbItems->setCurrentRow(0);
    QDialogButtonBox* buttons = addOkCancelButtons(this);
    // accepted fires only through OK, so Cancel leaves the settings untouched.
    connect(this, &QDialog::accepted, this, &TfrmStatisticsSet::writeTicks);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ClbItems);
    layout->addWidget(buttons);
    resize(300, 460);
}

void TfrmStatisticsSet::writeTicks()
{
    // Every row is written, ticked or not, so an item that was unticked is stored as hidden.
    for (int row = 0; row < ClbItems->count(); ++row) {
        const QListWidgetItem* entry = ClbItems->item(row);
        writeShowItem(settings_, entry->data(Qt::UserRole).toInt(), entry->checkState() == Qt::Checked);
    }
}

}  // namespace quillery::gui
