/*
 * Builds a settings dialog from a plug-in registry and the current acquisition settings, and turns
 * its controls back into AcquisitionChoices only when OK is pressed. The three group builders
 * create the widgets in the constructor's order. The combo boxes and the priority list store each
 * plug-in's 1-based registry position as item data, and choices() maps those positions back to
 * registry entries. The priority list's buttons reorder, remove or rebuild its rows in place.
 * accept() hands the choices to the Save callback and closes only if there is no callback or it
 * returns true.
 */
#include "entry/isbn_search_set_dialog.h"

#include "common/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Item data role that holds a plug-in's 1-based registry position on each priority-list row.
constexpr int kPosition = Qt::UserRole;

// Makes a label whose mnemonic moves focus to buddy, and gives buddy an accessible name made from
// the text with a trailing "(&X)" mnemonic removed, so "取得は(&G)" becomes "取得は".
QLabel* labelFor(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    // Only a mnemonic at the very end is stripped; a "&" anywhere else stays in the accessible
    // name.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    buddy->setAccessibleName(QString(text).remove(mnemonic));
    return label;
}

// A drop-down of the registered plug-ins of one kind, each entry carrying
// its registry position; the current choice is shown as the box's text
// without selecting an entry, so an untouched box changes nothing.
QComboBox* pluginChooser(const char* name, const PluginRegistry& registry, const QString& kind, const QString& current)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    // Registry positions run from 1 to count() inclusive; only entries whose Start equals kind are
    // offered.
    for (int i = 1; i <= registry.count(); ++i)
        if (registry.entry(i).Start == kind)
            box->addItem(registry.entry(i).ShowName, i);
    // The placeholder shows the current choice even when no registered entry has that name.
    box->setPlaceholderText(current);
    box->setCurrentIndex(-1);
    box->setMinimumContentsLength(24);
    return box;
}

}  // namespace

TfrmISBNSearchSet::TfrmISBNSearchSet(const PluginRegistry& registry, const AcquisitionSettings& current,
                                     const QList<TDLLSet>& priorityList, const QStringList& rowCaptions,
                                     const std::array<bool, kFetchableEntryItems>& permissions, Save save,
                                     QWidget* parent)
    : QDialog(parent), registry_(registry), save_(std::move(save))
{
    setObjectName(QStringLiteral("TfrmISBNSearchSet"));
    setWindowTitle(QStringLiteral("ｲﾝﾀｰﾈｯﾄﾃﾞｰﾀ取得設定"));
    // The dialog frees itself when it closes, so a caller must not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* root = new QVBoxLayout(this);
    root->addWidget(buildBulkGroup(current));
    // Stretch factor 1 gives the entry group all the extra height.
    root->addWidget(buildEntryGroup(priorityList, rowCaptions, permissions), 1);
    root->addWidget(buildProxyGroup(current.proxy));
    root->addWidget(addOkCancelButtons(this));
    // Focus can only be set here, because comAddISBN exists only after buildBulkGroup has run.
    comAddISBN->setFocus();
}

QWidget* TfrmISBNSearchSet::buildBulkGroup(const AcquisitionSettings& current)
{
    auto* group = new QGroupBox(QStringLiteral("一括登録"));
    comAddISBN = pluginChooser("comAddISBN", registry_, QStringLiteral("4"), current.addIsbn.ShowName);
    comPackageSearch = pluginChooser("comPackageSearch", registry_, QStringLiteral("3"), current.packageSearch.ShowName);
    // The marker row carries -1, so chosen() maps it to priorityListMarker() and
    // refreshPriorityList() skips it.
    comPackageSearch->addItem(QString::fromUtf16(kUsePriorityListMarker), -1);
    // If no plug-in of this kind is registered, adding the marker to the empty box would make it
    // current; resetting the index to -1 keeps an untouched box changing nothing.
    comPackageSearch->setCurrentIndex(-1);
    auto* grid = new QGridLayout(group);
    grid->addWidget(labelFor(QStringLiteral("取得は(&G)"), comAddISBN), 0, 0);
    grid->addWidget(comAddISBN, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("で検索する")), 0, 2);
    grid->addWidget(labelFor(QStringLiteral("検索は(&K)"), comPackageSearch), 1, 0);
    grid->addWidget(comPackageSearch, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("で検索する")), 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* TfrmISBNSearchSet::buildEntryGroup(const QList<TDLLSet>& priorityList, const QStringList& rowCaptions,
                                            const std::array<bool, kFetchableEntryItems>& permissions)
{
    auto* group = new QGroupBox(QStringLiteral("登録画面"));
    // Saved entries are matched to the registry by FilePath. A row shows the saved ShowName, but
    // choices() saves the registry entry at the stored position.
    ListDownloadDll = new QListWidget;
    ListDownloadDll->setObjectName(QStringLiteral("ListDownloadDll"));
    // Entries whose plug-in is no longer installed are left out, and so
    // are dropped from the file on OK.
    for (const TDLLSet& entry : priorityList)
        for (int i = 1; i <= registry_.count(); ++i)
            if (registry_.entry(i).FilePath == entry.FilePath)
                addPriorityEntry(entry.ShowName, i);

    auto button = [](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        // Without this, a focused list button would take Enter away from the dialog's OK button.
        b->setAutoDefault(false);
        return b;
    };
    btnUP = button("btnUP", QStringLiteral("上へ(&U)"), QStringLiteral("検索順を決めます"));
    btnDown = button("btnDown", QStringLiteral("下へ(&W)"), QStringLiteral("検索順を決めます"));
    btnDelete = button("btnDelete", QStringLiteral("削除(&D)"), QStringLiteral("検索に使用しないDLLを削除"));
    btnRefreshi = button("btnRefreshi", QStringLiteral("全て表示(&R)"), QStringLiteral("検索で使用できるDLLを全て表示します"));
    connect(btnUP, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { moveSelected(1); });
    // Deleting the item also removes its row from the list; with no current item this deletes a
    // null pointer, which does nothing.
    connect(btnDelete, &QPushButton::clicked, this, [this] { delete ListDownloadDll->currentItem(); });
    connect(btnRefreshi, &QPushButton::clicked, this, &TfrmISBNSearchSet::refreshPriorityList);

    ClbDLL = new QListWidget;
    ClbDLL->setObjectName(QStringLiteral("ClbDLL"));
    // ClbDLL gets exactly kFetchableEntryItems rows, so row i stands for permissions[i]; a missing
    // caption gives an empty row text.
    for (int row = 0; row < kFetchableEntryItems; ++row) {
        auto* item = new QListWidgetItem(rowCaptions.value(row), ClbDLL);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(permissions[size_t(row)] ? Qt::Checked : Qt::Unchecked);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnUP);
    buttons->addWidget(btnDown);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRefreshi);
    buttons->addStretch();
    auto* grid = new QGridLayout(group);
    grid->addWidget(labelFor(QStringLiteral("検索優先順位(&J)"), ListDownloadDll), 0, 0);
    grid->addWidget(ListDownloadDll, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("データ取得項目(&I)"), ClbDLL), 0, 2);
    grid->addWidget(ClbDLL, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* TfrmISBNSearchSet::buildProxyGroup(const ProxySet& proxy)
{
    auto* group = new QGroupBox(QStringLiteral("プロキシ"));
    chkProxy = new QCheckBox(QStringLiteral("プロキシサーバーを設定する(&P)"));
    chkProxy->setObjectName(QStringLiteral("chkProxy"));
    chkProxy->setChecked(proxy.Proxy);
    auto edit = [](const char* name, const QString& text) {
        auto* e = new QLineEdit(text);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    txtAddress = edit("txtAddress", proxy.Address);
    txtPort = edit("txtPort", proxy.Port);
    txtUser = edit("txtUser", proxy.User);
    txtPassword = edit("txtPassword", proxy.Pass);
    // The password is hidden while typed, but choices() still reads it as plain text.
    txtPassword->setEchoMode(QLineEdit::Password);
    chkLocal = new QCheckBox(QStringLiteral("ローカルアドレスにはプロキシサーバーを使用しない(&L)"));
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    chkLocal->setChecked(proxy.Local);
    auto* note = new QLabel(QStringLiteral("ﾌﾟﾛｷｼｻｰﾊﾞｰを設定しない場合はInternetExplorerに依存"));
    note->setStyleSheet(QStringLiteral("color: gray;"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(chkProxy, 0, 0, 1, 4);
    grid->addWidget(labelFor(QStringLiteral("アドレス(&A)"), txtAddress), 1, 0);
    grid->addWidget(txtAddress, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("ポート(&T)"), txtPort), 1, 2);
    grid->addWidget(txtPort, 1, 3);
    grid->addWidget(labelFor(QStringLiteral("ユーザー名(&N)"), txtUser), 2, 0);
    grid->addWidget(txtUser, 2, 1);
    grid->addWidget(labelFor(QStringLiteral("パスワード(&S)"), txtPassword), 2, 2);
    grid->addWidget(txtPassword, 2, 3);
    grid->addWidget(chkLocal, 3, 0, 1, 4);
    grid->addWidget(note, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return group;
}

// The name is only displayed; choices() reads only the stored position.
void TfrmISBNSearchSet::addPriorityEntry(const QString& name, int position)
{
    auto* item = new QListWidgetItem(name, ListDownloadDll);
    item->setData(kPosition, position);
}

// Moves the current row by step (-1 is up, +1 is down) only when that row is selected and the
// target stays inside the list. For example, row 0 with step -1 gives -1, so nothing moves. Making
// the moved item current again lets repeated clicks keep moving the same entry.
void TfrmISBNSearchSet::moveSelected(int step)
{
    const int row = ListDownloadDll->currentRow();
    QListWidgetItem* current = ListDownloadDll->currentItem();
    if (!current || !current->isSelected() || row + step < 0 || row + step >= ListDownloadDll->count())
        return;
    QListWidgetItem* item = ListDownloadDll->takeItem(row);
    ListDownloadDll->insertItem(row + step, item);
    ListDownloadDll->setCurrentItem(item);
}

// Rebuilds the list from comPackageSearch's rows in their order, so it shows every registered
// plug-in of that kind. Earlier reordering and deletions are lost; the marker is left out because
// its position is not above 0.
void TfrmISBNSearchSet::refreshPriorityList()
{
    ListDownloadDll->clear();
    for (int i = 0; i < comPackageSearch->count(); ++i)
        if (const int position = comPackageSearch->itemData(i).toInt(); position > 0)
            addPriorityEntry(comPackageSearch->itemText(i), position);
}

// Returns nullopt for an untouched box, the priority-list marker for the -1 row, and otherwise the
// registry entry at the stored position.
std::optional<TDLLSet> TfrmISBNSearchSet::chosen(const QComboBox* box) const
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    const int position = box->currentData().toInt();
    return position < 0 ? priorityListMarker() : registry_.entry(position);
}

AcquisitionChoices TfrmISBNSearchSet::choices() const
{
    AcquisitionChoices c;
    c.addIsbn = chosen(comAddISBN);
    c.packageSearch = chosen(comPackageSearch);
    for (int row = 0; row < kFetchableEntryItems; ++row)
        c.permissions[size_t(row)] = ClbDLL->item(row)->checkState() == Qt::Checked;
    c.proxy.Proxy = chkProxy->isChecked();
    c.proxy.Address = txtAddress->text();
    c.proxy.Port = txtPort->text();
    c.proxy.User = txtUser->text();
    c.proxy.Pass = txtPassword->text();
    c.proxy.Local = chkLocal->isChecked();
    // Each plug-in is saved under its own description as installed now.
    for (int i = 0; i < ListDownloadDll->count(); ++i)
        c.priorityList.append(registry_.entry(ListDownloadDll->item(i)->data(kPosition).toInt()));
    return c;
}

// With no Save callback the dialog closes at once; a callback that returns false leaves it open
// with nothing written.
void TfrmISBNSearchSet::accept()
{
    if (save_ && !save_(choices()))
        return;
    QDialog::accept();
}

}  // namespace quillery::gui
