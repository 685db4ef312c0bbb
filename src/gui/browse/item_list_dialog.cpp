/*
 * Builds the list display settings dialog, with one tab each for the title, detail and find lists.
 * The constructor reads the settings once from the file at the given path. Each tab has a
 * checkable list of items and a group of three sort keys, each a key combo paired with an order
 * combo; the combos are kept in sortKeys and sortOrders indexed by list and key. chosen() reads
 * every widget back onto a copy of the loaded settings. accept() writes that copy to the same file
 * and closes only when saving succeeds.
 */
#include "browse/item_list_dialog.h"
#include "common/dialog_buttons.h"

#include "browse/list_columns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Returns the first `count` items of the list, or all of them when the list is shorter. For
// example, 13 from a list of 20 gives its first 13, while 13 from a list of 10 gives all 10.
std::vector<int> firstItems(ListKind list, size_t count)
{
    const std::vector<int>& all = switchItems(list);
    return {all.begin(), all.begin() + qsizetype(qMin(count, all.size()))};
}

}  // namespace

// A fixed set of item numbers offered as the title list's sort keys; the static vector keeps the
// returned reference valid for the whole program.
const std::vector<int>& baseSortItems()
{
    static const std::vector<int> items = {1,  2,  3,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 18, 21, 22, 23, 24, 25,
                                           26, 29, 30, 33, 36, 39, 42, 43, 44, 47, 48, 51, 54, 57, 60, 63, 66, 67};
    return items;
}

// The tab index is clamped into 0..2, so 5 opens the find list and -1 opens the title list.
ItemListDialog::ItemListDialog(const QString& itemListPath, const ItemNames& names, UserMessages& messages, int tab,
                               QWidget* parent)
    : QDialog(parent), path_(itemListPath), messages_(messages), settings_(readItemListSettings(IniFile(itemListPath)))
{
    setObjectName(QStringLiteral("frmItemListSet"));
    setWindowTitle(QStringLiteral("一覧表示設定"));
    tabs = new QTabWidget(this);
    tabs->addTab(buildBaseTab(names), QStringLiteral("タイトル一覧"));
    tabs->addTab(buildDetailsTab(names), QStringLiteral("詳細一覧"));
    tabs->addTab(buildFindTab(names), QStringLiteral("検索一覧"));
    tabs->setCurrentIndex(qBound(0, tab, 2));

    QDialogButtonBox* buttons = addOkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

// Adds one entry per item, in order, with the item number stored under Qt::UserRole; `checked`
// must hold at least items.size() flags, and entry i takes flag i.
QListWidget* ItemListDialog::checkList(const QString& name, const std::vector<int>& items, const ItemNames& names,
                                       const bool* checked, int requiredRow)
{
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* entry = new QListWidgetItem(names.itemCaption(items[i]), list);
        entry->setData(Qt::UserRole, items[i]);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The required row is ticked even when its stored flag is false.
        entry->setCheckState(checked[i] || int(i) == requiredRow ? Qt::Checked : Qt::Unchecked);
    }
    // The required entry gets its tick back whenever any entry is clicked.
    connect(list, &QListWidget::itemChanged, this, [list, requiredRow] {
        // item() gives null for a row outside the list, so an out-of-range requiredRow is ignored;
        // re-ticking fires itemChanged once more, but then the entry is already checked and the
        // handler stops.
        QListWidgetItem* required = list->item(requiredRow);
        if (required && required->checkState() != Qt::Checked)
            required->setCheckState(Qt::Checked);
    });
    return list;
}

// `list` (0..2) picks both the object name prefix and the row of sortKeys and sortOrders that
// these combos fill.
QWidget* ItemListDialog::sortGroup(int list, const std::vector<int>& items, const ItemNames& names,
                                   const InitialSortKeys& keys)
{
    auto* group = new QGroupBox(QStringLiteral("初期ソート項目"), this);
    auto* grid = new QGridLayout(group);
    static const char* const prefixes[3] = {"comBaseSort", "comDetailsSort", "comFindSort"};
    for (int key = 0; key < 3; ++key) {
        QComboBox* box = new QComboBox(group);
        box->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefixes[list])).arg(key + 1));
        // The first entry is blank with data -1 and stands for "no key".
        box->addItem(QString(), -1);
        for (int item : items)
            box->addItem(names.itemCaption(item), item);
        // A stored key the list does not offer shows as no selection.
        const int position = box->findData(keys[size_t(key)].item);
        // A negative stored key selects the blank entry. A stored key the list lacks makes
        // findData return -1, which leaves the combo with no current entry; chosen() then also
        // reads it as -1.
        box->setCurrentIndex(keys[size_t(key)].item < 0 ? 0 : position);
        QComboBox* order = new QComboBox(group);
        order->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
        // Order index 0 is ascending, index 1 descending.
        order->setCurrentIndex(keys[size_t(key)].up ? 0 : 1);
        // Kept so that chosen() can read the key and order back.
        sortKeys[list][key] = box;
        sortOrders[list][key] = order;
        grid->addWidget(new QLabel(QString::number(key + 1), group), key, 0);
        grid->addWidget(box, key, 1);
        grid->addWidget(order, key, 2);
    }
    grid->setColumnStretch(1, 1);
    return group;
}

// The check list shows only the first 13 items, and their ticks are sBase[0..12]; sBase[13] holds
// the volume count box instead. The sort keys offer baseSortItems(), not the listed items. Row 0
// is required.
QWidget* ItemListDialog::buildBaseTab(const ItemNames& names)
{
    auto* page = new QWidget(this);
    const std::vector<int> items = firstItems(ListKind::Base, 13);
    ClbBase = checkList(QStringLiteral("ClbBase"), items, names, settings_.sBase.data(), 0);
    auto* note = new QLabel(QStringLiteral("グループ化する項目にチェックを付けてください。") + names.itemCaption(2)
                                + QStringLiteral("は必須。"),
                            page);
    note->setWordWrap(true);
    chkBaseVolume = new QCheckBox(names.ItemDisplayName(u"MainSub", 2) + QStringLiteral("数を表示"), page);
    chkBaseVolume->setObjectName(QStringLiteral("chkBaseVolume"));
    chkBaseVolume->setChecked(settings_.sBase[13]);
    chkBaseSelectMode = new QCheckBox(QStringLiteral("タイトル複数セレクト分詳細一覧に表示"), page);
    chkBaseSelectMode->setObjectName(QStringLiteral("chkBaseSelectMode"));
    chkBaseSelectMode->setChecked(settings_.selectMode);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(chkBaseVolume);
    right->addWidget(chkBaseSelectMode);
    right->addWidget(sortGroup(0, baseSortItems(), names, settings_.baseSort));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(ClbBase);
    layout->addLayout(right, 1);
    return page;
}

// Sets `box` to the new line edit for the caller. The browse button opens a file dialog at the
// box's current text, and only a file that exists replaces the text, so cancelling keeps it.
QWidget* ItemListDialog::fileRow(QLineEdit*& box, const QString& name, const QString& value)
{
    auto* row = new QWidget(this);
    box = new QLineEdit(value, row);
    box->setObjectName(name);
    auto* browse = new QToolButton(row);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("参照"));
    // The lambda copies the pointer itself, because the reference parameter `box` cannot be used
    // once fileRow has returned.
    QLineEdit* target = box;
    connect(browse, &QToolButton::clicked, this, [this, target] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), target->text(),
                                                          QStringLiteral("すべてのファイル　（*.*） (*)"));
        if (!file.isEmpty() && QFileInfo::exists(file))
            target->setText(file);
    });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(browse);
    return row;
}

// Lists every detail-list item and offers the same items as sort keys; row 4 is required.
QWidget* ItemListDialog::buildDetailsTab(const ItemNames& names)
{
    auto* page = new QWidget(this);
    const std::vector<int>& items = switchItems(ListKind::Details);
    ClbDetails = checkList(QStringLiteral("ClbDetails"), items, names, settings_.sDetails.data(), 4);
    auto* note = new QLabel(QStringLiteral("表示しない項目はチェックをはずしてください。\n") + names.itemCaption(5)
                                + QStringLiteral("は必須。"),
                            page);
    ChkDetailsSubTitle = new QCheckBox(QStringLiteral("サムネイル表示時サブタイトルを表示する"), page);
    ChkDetailsSubTitle->setObjectName(QStringLiteral("ChkDetailsSubTitle"));
    ChkDetailsSubTitle->setChecked(settings_.subTitle);
    auto* custom = new QGroupBox(QStringLiteral("ユーザサムネイル表示設定"), page);
    auto* form = new QGridLayout(custom);
    form->addWidget(new QLabel(QStringLiteral("表示ファイル"), custom), 0, 0);
    form->addWidget(fileRow(txtDetailsCustomPath, QStringLiteral("txtDetailsCustomPath"), settings_.detailsCustomPath),
                    0, 1);
    form->addWidget(new QLabel(QStringLiteral("イメージ一覧ファイル"), custom), 1, 0);
    form->addWidget(fileRow(txtDetailsCustomListPath, QStringLiteral("txtDetailsCustomListPath"),
                            settings_.detailsCustomListPath),
                    1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(ChkDetailsSubTitle);
    right->addWidget(sortGroup(1, items, names, settings_.detailsSort));
    right->addWidget(custom);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(ClbDetails);
    layout->addLayout(right, 1);
    return page;
}

// Lists every find-list item and offers the same items as sort keys; row 1 is required.
QWidget* ItemListDialog::buildFindTab(const ItemNames& names)
{
    auto* page = new QWidget(this);
    const std::vector<int>& items = switchItems(ListKind::Find);
    ClbFind = checkList(QStringLiteral("ClbFind"), items, names, settings_.sFind.data(), 1);
    auto* note = new QLabel(QStringLiteral("表示しない項目はチェックをはずしてください。\n") + names.itemCaption(2)
                                + QStringLiteral("は必須。"),
                            page);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(sortGroup(2, items, names, settings_.findSort));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(ClbFind);
    layout->addLayout(right, 1);
    return page;
}

// Starts from the settings loaded at opening, so any fields no widget covers keep their values.
ItemListSettings ItemListDialog::chosen() const
{
    ItemListSettings s = settings_;
    for (int i = 0; i < ClbBase->count(); ++i)
        s.sBase[size_t(i)] = ClbBase->item(i)->checkState() == Qt::Checked;
    // Written after the loop, because index 13 belongs to the volume count box and not to a list
    // entry.
    s.sBase[13] = chkBaseVolume->isChecked();
    for (int i = 0; i < ClbDetails->count(); ++i)
        s.sDetails[size_t(i)] = ClbDetails->item(i)->checkState() == Qt::Checked;
    for (int i = 0; i < ClbFind->count(); ++i)
        s.sFind[size_t(i)] = ClbFind->item(i)->checkState() == Qt::Checked;
    s.selectMode = chkBaseSelectMode->isChecked();
    s.subTitle = ChkDetailsSubTitle->isChecked();
    InitialSortKeys* keys[3] = {&s.baseSort, &s.detailsSort, &s.findSort};
    for (int list = 0; list < 3; ++list)
        for (int key = 0; key < 3; ++key) {
            const QComboBox* box = sortKeys[list][key];
            (*keys[list])[size_t(key)].item = box->currentIndex() > 0 ? box->currentData().toInt() : -1;
            (*keys[list])[size_t(key)].up = sortOrders[list][key]->currentIndex() == 0;
        }
    s.detailsCustomPath = txtDetailsCustomPath->text();
    s.detailsCustomListPath = txtDetailsCustomListPath->text();
    return s;
}

void ItemListDialog::accept()
{
    // The file is read again here, and only the settings chosen() covers are written over it
    // before saving.
    IniFile ini(path_);
    writeItemListSettings(ini, chosen());
    const WriteResult saved = ini.save();
    if (!saved) {
        // On failure, the error names the path and the reason, and the dialog stays open with the
        // user's choices.
        messages_.error(QStringLiteral("設定を保存できませんでした。\r\n%1\r\n%2").arg(path_, saved.error));
        return;
    }
    QDialog::accept();
}

}  // namespace quillery::gui
