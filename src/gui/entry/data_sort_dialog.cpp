/*
 * Lets the user pick kDataSortKeyCount sort keys, each a combo box of sortable items plus an
 * ascending and a descending option. At construction the keys stored in the folder settings file
 * are read and shown; on OK, chosenKeys reads the widgets back, the keys are written to the same
 * file, SortCollection reorders the store and the dialog closes with saved_ set. A failed settings
 * write is reported but does not stop the sort.
 */
#include "entry/data_sort_dialog.h"

#include "common/dialog_buttons.h"
#include "settings/ini_file.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillery::gui {

DataSortDialog::DataSortDialog(CollectionStore& store, const ItemNames& names, const QString& folderSettingsPath,
                               UserMessages& messages, QWidget* parent)
    : QDialog(parent), store_(store), settingsPath_(folderSettingsPath), messages_(messages)
{
    setObjectName(QStringLiteral("frmDataSort"));
    setWindowTitle(QStringLiteral("データ整列"));
    auto* warning = new QLabel(QStringLiteral("登録されたデータをソートし直します。\n"
                                              "実行するとデータを入力順に戻すことは出来ません。\n"
                                              "[設定]－[登録画面入力設定]の\n"
                                              "「参照を入力順に表示」機能が効かなくなります。"),
                               this);
    warning->setObjectName(QStringLiteral("lblWarning"));

    // One grid row per key: a mnemonic label, the item box and the direction pair.
    auto* keys = new QGridLayout;
    for (int i = 0; i < kDataSortKeyCount; ++i) {
        const QString n = QString::number(i + 1);
        QComboBox* box = comSort[i] = new QComboBox(this);
        box->setObjectName(QStringLiteral("comSort") + n);
        box->setAccessibleName(QStringLiteral("整列キー") + n);
        // A blank first entry with data 0 stands for no key, the same value chosenKeys gives for
        // an empty box.
        box->addItem(QString(), 0);
        // Each item's number is stored as its data, so showKeys can find a stored key with
        // findData and chosenKeys can read it back.
        for (int item : dataSortItems())
            box->addItem(names.itemCaption(item), item);
        box->setMinimumContentsLength(14);
        // A label of "&1" and so on gives an Alt+digit mnemonic that moves focus to its buddy box.
        auto* label = new QLabel(QStringLiteral("&") + n, this);
        label->setBuddy(box);
        // Each key's two options form a group of their own.
        auto* directions = new QWidget(this);
        // Radio buttons with the same parent exclude each other, so every key gets its own
        // container widget and layout.
        auto* directionLayout = new QHBoxLayout(directions);
        directionLayout->setContentsMargins(0, 0, 0, 0);
        rbtnUp[i] = new QRadioButton(QStringLiteral("昇順"), directions);
        rbtnUp[i]->setObjectName(QStringLiteral("rbtnUp") + n);
        rbtnUp[i]->setAccessibleName(QStringLiteral("整列キー%1 昇順").arg(n));
        rbtnDown[i] = new QRadioButton(QStringLiteral("降順"), directions);
        rbtnDown[i]->setObjectName(QStringLiteral("rbtnDown") + n);
        rbtnDown[i]->setAccessibleName(QStringLiteral("整列キー%1 降順").arg(n));
        directionLayout->addWidget(rbtnUp[i]);
        directionLayout->addWidget(rbtnDown[i]);
        keys->addWidget(label, i, 0);
        keys->addWidget(box, i, 1);
        keys->addWidget(directions, i, 2);
    }
    // Only the item column stretches when the dialog widens.
    keys->setColumnStretch(1, 1);

    QDialogButtonBox* buttons = addOkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(keys);
    layout->addWidget(buttons);

    // Shows the keys stored in the folder's settings file as the starting choices.
    showKeys(readDataSortKeys(IniFile(settingsPath_)));
    // Focus starts on the first key's box.
    comSort[0]->setFocus();
}

void DataSortDialog::showKeys(const DataSortKeys& keys)
{
    for (int i = 0; i < kDataSortKeyCount; ++i) {
        // Stored keys are indexed 0 to kDataSortKeyCount - 1, matching the widget arrays.
        const int item = keys[size_t(i)].item;
        // 0 or an item the box does not offer leaves it empty.
        comSort[i]->setCurrentIndex(item == 0 ? -1 : comSort[i]->findData(item));
        (keys[size_t(i)].up ? rbtnUp[i] : rbtnDown[i])->setChecked(true);
    }
}

DataSortKeys DataSortDialog::chosenKeys() const
{
    DataSortKeys keys;
    for (int i = 0; i < kDataSortKeyCount; ++i) {
        // An empty box (index -1) and the blank first entry both give item 0; any other entry
        // gives its stored item number.
        keys[size_t(i)].item = comSort[i]->currentIndex() < 0 ? 0 : comSort[i]->currentData().toInt();
        // showKeys always checks one option of each pair, so this reads the direction shown; false
        // means descending.
        keys[size_t(i)].up = rbtnUp[i]->isChecked();
    }
    return keys;
}

void DataSortDialog::accept()
{
    // The keys are taken from the widgets once and used for both the settings write and the sort.
    const DataSortKeys keys = chosenKeys();
    IniFile settings(settingsPath_);
    writeDataSortKeys(settings, keys);
    // A failed write only shows an error with the settings path and the reason; the sort below
    // still runs with the chosen keys.
    if (const WriteResult written = settings.save(); !written)
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n") + settingsPath_ + QStringLiteral("\r\n")
                        + written.error);
    // Sorting problems are reported through the same messages_ object.
    SortCollection(store_, keys, messages_);
    // Sorted, or reloaded after another writer: either way the lists are
    // rebuilt from the collection as it is now.
    saved_ = true;
    // Closes the dialog with the Accepted result after saved_ is set, so the caller can read
    // saved() afterwards.
    QDialog::accept();
}

}  // namespace quillery::gui
