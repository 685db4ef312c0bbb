/*
 * Builds a page with a label for the current folder text, a toolbar with add and remove actions,
 * and an icon list of folder entries. showEntries keeps its own copy of the entries and tags each
 * list item with its index in that copy, so selectedEntry and requestSwitch map an item back to
 * its entry by that index after a bounds check. Toolbar and context-menu actions emit the same
 * addRequested and removeRequested signals, and the popup remove action follows the toolbar one's
 * enabled state, which onSelectionChanged drives. A double-click and Enter, caught by an event
 * filter on the list, both end in requestSwitch and so in switchRequested.
 */
#include "datafolders/data_folder_page.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace quillery::gui {
namespace {

// Item data role holding the entry's position in entries_: showEntries writes it, and
// selectedEntry and requestSwitch read it back.
constexpr int kEntryIndexRole = Qt::UserRole;

}  // namespace

DataFolderPage::DataFolderPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetDir"));
    MsgPanel = new QLabel(this);
    MsgPanel->setObjectName(QStringLiteral("MsgPanel"));
    MsgPanel->setFrameShape(QFrame::StyledPanel);
    MsgPanel->setMargin(4);
    MsgPanel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    addAction_ = new QAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ追加"), this);
    removeAction_ = new QAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ削除"), this);
    // Starts disabled because nothing is selected yet; onSelectionChanged turns it on once an
    // entry is selected.
    removeAction_->setEnabled(false);
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addAction(addAction_);
    tools->addAction(removeAction_);

    ListViewDataDir = new QListWidget(this);
    ListViewDataDir->setObjectName(QStringLiteral("ListViewDataDir"));
    ListViewDataDir->setViewMode(QListView::IconMode);
    ListViewDataDir->setIconSize(QSize(48, 48));
    ListViewDataDir->setGridSize(QSize(120, 84));
    ListViewDataDir->setResizeMode(QListView::Adjust);
    ListViewDataDir->setMovement(QListView::Static);
    ListViewDataDir->setWordWrap(true);
    // With ActionsContextMenu the actions added to the list below make up its right-click menu.
    ListViewDataDir->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* popupAdd = new QAction(QStringLiteral("データフォルダ追加..."), this);
    auto* popupRemove = new QAction(QStringLiteral("データフォルダ削除"), this);
    // The connection only carries later changes of the toolbar action, so the popup action is
    // disabled by hand to match the toolbar action's starting state.
    connect(removeAction_, &QAction::enabledChanged, popupRemove, &QAction::setEnabled);
    popupRemove->setEnabled(false);
    ListViewDataDir->addAction(popupAdd);
    ListViewDataDir->addAction(popupRemove);
    // Lets eventFilter see key presses meant for the list, so Enter can request a switch.
    ListViewDataDir->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MsgPanel);
    layout->addWidget(tools);
    // Stretch factor 1 gives the list all the spare height; the label and toolbar keep their
    // natural size.
    layout->addWidget(ListViewDataDir, 1);

    // Toolbar and popup commands emit the same signals, so a listener cannot tell which one the
    // user chose.
    for (QAction* add : {addAction_, popupAdd})
        connect(add, &QAction::triggered, this, &DataFolderPage::addRequested);
    for (QAction* remove : {removeAction_, popupRemove})
        connect(remove, &QAction::triggered, this, &DataFolderPage::removeRequested);
    connect(ListViewDataDir, &QListWidget::itemSelectionChanged, this, &DataFolderPage::onSelectionChanged);
    connect(ListViewDataDir, &QListWidget::itemDoubleClicked, this, &DataFolderPage::requestSwitch);
}

void DataFolderPage::showEntries(const QList<DataFolderEntry>& entries)
{
    // Items store only an index into this copy, so it must live as long as they do; a pointer
    // returned by selectedEntry points into it and is valid only until the next showEntries.
    entries_ = entries;
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    ListViewDataDir->clear();
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        auto* item = new QListWidgetItem(icon, entries_[i].name, ListViewDataDir);
        item->setData(kEntryIndexRole, int(i));
        item->setToolTip(entries_[i].path);
    }
    // clear() dropped any selection, so the remove actions, the list tooltip and the
    // selectionChanged signal are brought into the no-selection state here.
    onSelectionChanged();
}

void DataFolderPage::showCurrentFolder(const QString& text)
{
    MsgPanel->setText(text);
}

QString DataFolderPage::currentFolderText() const
{
    return MsgPanel->text();
}

const DataFolderEntry* DataFolderPage::selectedEntry() const
{
    const QList<QListWidgetItem*> selected = ListViewDataDir->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Only the first selected item counts; an item without the role gives 0 from toInt.
    const int index = selected.first()->data(kEntryIndexRole).toInt();
    // An index outside entries_ yields nullptr instead of a pointer past the list.
    return index >= 0 && index < entries_.size() ? &entries_[index] : nullptr;
}

void DataFolderPage::clearHint()
{
    // Only the list-wide tooltip that onSelectionChanged sets is cleared; each item keeps its own
    // path tooltip.
    ListViewDataDir->setToolTip(QString());
}

void DataFolderPage::onSelectionChanged()
{
    const DataFolderEntry* entry = selectedEntry();
    removeAction_->setEnabled(entry != nullptr);
    // The whole list's tooltip shows the selected entry's path, and is empty without a selection.
    ListViewDataDir->setToolTip(entry ? entry->path : QString());
    Q_EMIT selectionChanged(entry != nullptr);
}

void DataFolderPage::requestSwitch(QListWidgetItem* item)
{
    // currentItem() is null when Enter is pressed on a list with no current item.
    if (!item)
        return;
    const int index = item->data(kEntryIndexRole).toInt();
    if (index >= 0 && index < entries_.size())
        Q_EMIT switchRequested(entries_[index]);
}

bool DataFolderPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListViewDataDir && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows Return and Enter so the list does not act on them as well; every
        // other event goes on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            requestSwitch(ListViewDataDir->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillery::gui
