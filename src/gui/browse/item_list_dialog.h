#pragma once
// TfrmItemListSet "一覧表示設定": which columns the title, detail and find
// lists show (the title list's also group titles), the initial sort keys,
// the two options and the user thumbnail page's files.

#include "app/user_messages.h"
#include "browse/item_list_settings.h"
#include "collection/item_names.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace quillery::gui {

class ItemListDialog : public QDialog {
    Q_OBJECT
public:
    // `tab`: 0 title list, 1 detail list, 2 find list.
    ItemListDialog(const QString& itemListPath, const ItemNames& names, UserMessages& messages, int tab,
                   QWidget* parent = nullptr);

    // What OK would store.
    ItemListSettings chosen() const;
    void accept() override;

    QTabWidget* tabs;
    QListWidget* ClbBase;
    QListWidget* ClbDetails;
    QListWidget* ClbFind;
    QCheckBox* chkBaseVolume;
    QCheckBox* chkBaseSelectMode;
    QCheckBox* ChkDetailsSubTitle;
    QComboBox* sortKeys[3][3];     // [list][key]: title, detail, find
    QComboBox* sortOrders[3][3];   // 昇順 / 降順
    QLineEdit* txtDetailsCustomPath;
    QLineEdit* txtDetailsCustomListPath;

private:
    QWidget* buildBaseTab(const ItemNames& names);
    QWidget* buildDetailsTab(const ItemNames& names);
    QWidget* buildFindTab(const ItemNames& names);
    QWidget* sortGroup(int list, const std::vector<int>& items, const ItemNames& names, const InitialSortKeys& keys);
    QListWidget* checkList(const QString& name, const std::vector<int>& items, const ItemNames& names,
                           const bool* checked, int requiredRow);
    QWidget* fileRow(QLineEdit*& box, const QString& name, const QString& value);

    QString path_;
    UserMessages& messages_;
    ItemListSettings settings_;
};

// The items the title list's sort keys offer.
const std::vector<int>& baseSortItems();

}  // namespace quillery::gui
