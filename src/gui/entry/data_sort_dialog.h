#pragma once
// TfrmDataSort "データ整列": the collection file put into a new permanent
// order by up to six items. The keys chosen last are stored in the data
// folder's settings and shown again.

#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "collection/item_names.h"
#include "revise/data_sort.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace quillery::gui {

class DataSortDialog : public QDialog {
    Q_OBJECT
public:
    DataSortDialog(CollectionStore& store, const ItemNames& names, const QString& folderSettingsPath,
                   UserMessages& messages, QWidget* parent = nullptr);

    // True once the collection was rewritten (or reloaded) by OK.
    bool saved() const { return saved_; }
    // The keys as the boxes and options show them now.
    DataSortKeys chosenKeys() const;

    QComboBox* comSort[kDataSortKeyCount];
    QRadioButton* rbtnUp[kDataSortKeyCount];
    QRadioButton* rbtnDown[kDataSortKeyCount];

    // Stores the keys, sorts, rewrites and reloads the collection, closes.
    void accept() override;

private:
    void showKeys(const DataSortKeys& keys);

    CollectionStore& store_;
    QString settingsPath_;
    UserMessages& messages_;
    bool saved_ = false;
};

}  // namespace quillery::gui
