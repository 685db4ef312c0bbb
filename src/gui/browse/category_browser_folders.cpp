// The user's folders in the category tree: loading and saving them, the
// folder commands of the menu, the tool bar under the tree and the tree's
// popup, and renaming in place.

#include "app/main_menus.h"
#include "app/main_pages.h"
#include "browse/category_browser.h"
#include "browse/category_tree_model.h"
#include "browse/row_list_model.h"
#include "usercat/volume_drops.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace quillery::gui {
namespace {

// Saves the folders when the tree loses the keyboard to another control.
class TreeExit : public QObject {
public:
    // Keeps the callback to run each time the watched widget loses the keyboard.
    TreeExit(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}

protected:
    // Every FocusOut runs the callback, whatever its reason. A popup or menu taking the keyboard
    // counts too, unlike the list filter's passing reasons. The base filter's answer is returned,
    // so the event still reaches the tree.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            left_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left_;
};

}  // namespace

// Gives each of the five folder commands two twins, a tool button under the tree and an entry in
// the tree's popup. All three run the same member and share the menu command's enabled state. The
// Delete key, leaving the tree, caption edits and moving the current node are wired here too.
void CategoryBrowser::setUpFolderCommands()
{
    QTreeView* tree = pages_->TreeViewKategorie;
    const MainActions& a = actions_;
    // One row per command: the menu action, the object names of its three forms, the tool icon and
    // hint, the popup label, and the member all three run.
    struct Command {
        QAction* menu;
        const char* menuName;
        const char* toolName;
        QStyle::StandardPixmap icon;
        QString hint;
        const char* popupName;
        QString popup;
        void (CategoryBrowser::*run)();
    };
    const Command commands[] = {
        {a.mnuMainUserCategoryAdd, "mnuMainUKNew", "TBtnUKNew", QStyle::SP_FileDialogNewFolder,
         QStringLiteral("作成"), "PopupUKNew", QStringLiteral("作成(&N)"), &CategoryBrowser::createFolder},
        {a.mnuMainUserCategoryRevision, "mnuMainUKRe", "TBtnUKRe", QStyle::SP_FileDialogDetailedView,
         QStringLiteral("名前変更"), "PopupUKRe", QStringLiteral("名前変更(&R)"), &CategoryBrowser::renameFolder},
        {a.mnuMainUserCategoryUp, "mnuMainUKUP", "TBtnUKUP", QStyle::SP_ArrowUp, QStringLiteral("1つ上に移動"),
         "PopupUKUP", QStringLiteral("1つ上に移動"), &CategoryBrowser::moveFolderUp},
        {a.mnuMainUserCategoryDown, "mnuMainUKDown", "TBtnUKDown", QStyle::SP_ArrowDown,
         QStringLiteral("1つ下に移動"), "PopupUKDown", QStringLiteral("1つ下に移動"), &CategoryBrowser::moveFolderDown},
        {a.mnuMainUserCategoryDelete, "mnuMainUKDel", "TBtnUKDel", QStyle::SP_TrashIcon, QStringLiteral("削除"),
         "PopupUKDel", QStringLiteral("削除(&D)"), &CategoryBrowser::deleteFolder},
    };
    // The bar goes into the tree's parent and joins its layout only if that parent has one. It
    // starts hidden and is shown elsewhere.
    folderBar_ = new QToolBar(tree->parentWidget());
    folderBar_->setObjectName(QStringLiteral("ToolBarUK"));
    folderBar_->setIconSize(QSize(16, 16));
    folderBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    folderBar_->setAccessibleName(QStringLiteral("ユーザーカテゴリー"));
    folderMenu_ = new QMenu(tree);
    folderMenu_->setObjectName(QStringLiteral("PopupUK"));
    for (const Command& c : commands) {
        c.menu->setObjectName(QLatin1String(c.menuName));
        QAction* tool = folderBar_->addAction(folderBar_->style()->standardIcon(c.icon), c.hint);
        tool->setObjectName(QLatin1String(c.toolName));
        tool->setToolTip(c.hint);
        QAction* popup = folderMenu_->addAction(c.popup);
        popup->setObjectName(QLatin1String(c.popupName));
        // One enabled state for the three: the tool button and the popup
        // entry follow the menu command.
        for (QAction* twin : {tool, popup}) {
            // The twins are disabled here themselves. Setting the menu command to false below
            // emits enabledChanged only if it was enabled, so without this they could start out of
            // step with it.
            twin->setEnabled(false);
            connect(c.menu, &QAction::enabledChanged, twin, &QAction::setEnabled);
            // c.run is a member pointer used as the slot, so each twin calls the same
            // CategoryBrowser member as the menu command.
            connect(twin, &QAction::triggered, this, c.run);
        }
        connect(c.menu, &QAction::triggered, this, c.run);
        c.menu->setEnabled(false);
    }
    folderMenu_->addSeparator();
    // This entry has no menu or tool twin. It only emits newEntryInFolderRequested, and its state
    // is not tied to the folder commands.
    QAction* newEntry = folderMenu_->addAction(QStringLiteral("新規登録"));
    newEntry->setObjectName(QStringLiteral("PopupMainNew"));
    connect(newEntry, &QAction::triggered, this, &CategoryBrowser::newEntryInFolderRequested);
    if (QLayout* layout = tree->parentWidget()->layout())
        layout->addWidget(folderBar_);
    folderBar_->hide();

    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens only while the user categories are shown. The commands are brought up to
    // date first, so its entries match the node under the current index.
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
        if (!userCategoriesShown())
            return;
        updateFolderCommands();
        folderMenu_->exec(tree->viewport()->mapToGlobal(at));
    });
    // A widget shortcut, so Delete removes a folder only while the tree itself has the keyboard.
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (userCategoriesShown())
            deleteFolder();
    });
    // Saving on leaving the tree needs the user tree to be the one shown. Otherwise there is
    // nothing of it on screen to have changed.
    tree->installEventFilter(new TreeExit(tree, [this] {
        if (shownCode_ == kUserCategoryCode)
            saveFoldersAfterChange();
    }));
    // itemChanged fires after an in-place rename ends, and also when folderCaptionEdited sets a
    // caption back.
    connect(treeModel_, &QStandardItemModel::itemChanged, this, &CategoryBrowser::folderCaptionEdited);
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CategoryBrowser::updateFolderCommands);
}

bool CategoryBrowser::foldersEditable() const
{
    return shownCode_ == kUserCategoryCode && userTreeWritable_;
}

void CategoryBrowser::updateFolderCommands()
{
    const int node = selectedNode();
    const bool any = foldersEditable() && node >= 0;
    // Node 0 is the root folder. With the root selected, only creating a child is enabled;
    // renaming, moving and deleting need a non-root node.
    const bool notRoot = any && node != 0;
    actions_.mnuMainUserCategoryAdd->setEnabled(any);
    for (QAction* a : {actions_.mnuMainUserCategoryRevision, actions_.mnuMainUserCategoryUp,
                       actions_.mnuMainUserCategoryDown, actions_.mnuMainUserCategoryDelete})
        a->setEnabled(notRoot);
}

void CategoryBrowser::loadUserCategoriesIfNeeded()
{
    // Loading happens once. Later calls keep the folders in memory, including any unsaved changes.
    if (userTreeLoaded_)
        return;
    LoadedUserCategories loaded = LoadUserCategories(userFiles_, messages_);
    userTree_ = std::move(loaded.tree);
    // Whether the folders could be written decides later, through foldersEditable and
    // saveUserCategories, if any edit or save happens at all.
    userTreeWritable_ = loaded.writable;
    userTreeLoaded_ = true;
}

// Builds the tree's nodes from the folders; the caller selects.
void CategoryBrowser::showFolders()
{
    // While the model is rebuilt, current-index changes must not be taken as the user choosing a
    // node. The flag comes back to its old value when this scope ends.
    const QScopedValueRollback quiet(followingCurrentNode_, false);
    QTreeView* view = pages_->TreeViewKategorie;
    tree_ = userTree_.toCategoryTree(store_.table());
    // Records which revision of the store the shown tree was built from.
    treeRevision_ = store_.revision();
    treeModel_->show(tree_, true);
    view->expandAll();
}

void CategoryBrowser::showFoldersSelecting(int position)
{
    QTreeView* view = pages_->TreeViewKategorie;
    // Painting stays off during the rebuild and the index lookup, and comes back on before the
    // node is made current.
    view->setUpdatesEnabled(false);
    showFolders();
    const QModelIndex index = treeModel_->indexOfNode(position);
    view->setUpdatesEnabled(true);
    // Shown as it becomes current, or again when it already was.
    if (view->currentIndex() == index)
        showCurrentNode();
    else
        view->setCurrentIndex(index);
    view->scrollTo(index);
    // The commands depend on the node now selected, which may not have changed the current index.
    updateFolderCommands();
}

QString CategoryBrowser::selectedUserCategory() const
{
    const int node = selectedNode();
    // Falls back to the root folder's number when another tree is shown, no node is selected, the
    // node is out of range, or the node has an empty UKNO.
    if (!userCategoriesShown() || node < 0 || size_t(node) >= tree_.nodes.size())
        return rootFolderNumber();
    const QString number = tree_.nodes[size_t(node)].point.UKNO;
    return number.isEmpty() ? rootFolderNumber() : number;
}

std::optional<QString> CategoryBrowser::userCategoryPath(const QString& number) const
{
    return userTree_.pathText(number);
}

WriteResult CategoryBrowser::saveUserCategories()
{
    // When nothing can or need be saved, it counts as success, so callers report no error in those
    // cases.
    if (shownCode_ != kUserCategoryCode || !userTreeLoaded_ || !userTreeWritable_)
        return {true, {}};
    return SaveUserCategories(userTree_, userFiles_);
}

void CategoryBrowser::saveFoldersAfterChange()
{
    // Failure is only reported. The folders in memory stay as edited.
    if (const WriteResult saved = saveUserCategories(); !saved)
        messages_.error(saved.error);
}

void CategoryBrowser::createFolder()
{
    const int parent = selectedNode();
    if (!foldersEditable() || parent < 0)
        return;
    // create returns the new folder's position in the tree, or a negative value when nothing was
    // made.
    const int made = userTree_.create(parent);
    if (made < 0)
        return;
    showFoldersSelecting(made);
    saveFoldersAfterChange();
    // showFoldersSelecting has just made the new folder the selected node, so the rename opens on
    // it.
    renameFolder();
}

void CategoryBrowser::renameFolder()
{
    const int node = selectedNode();
    if (!foldersEditable() || node < 0)
        return;
    QTreeView* view = pages_->TreeViewKategorie;
    view->setFocus();
    // Opening the editor on the node's index leads, once the edit ends, to itemChanged and so to
    // folderCaptionEdited.
    view->edit(treeModel_->indexOfNode(node));
}

void CategoryBrowser::folderCaptionEdited(QStandardItem* item)
{
    if (!item || !foldersEditable())
        return;
    // The node position is read from the item's data role, not from its row.
    const int node = item->data(CategoryTreeModel::kNodeRole).toInt();
    if (userTree_.rename(node, item->text()) < 0)
        return;
    // The folders may keep a caption other than the text typed, so the kept one is read back.
    const QString kept = userTree_.folderAt(node)->caption;
    // Turning an edit of the root back comes here once more, with the kept
    // caption.
    if (item->text() != kept)
        item->setText(kept);
    // Updates the cached tree's caption in place, so the change shows without building the tree
    // again.
    if (size_t(node) < tree_.nodes.size())
        tree_.nodes[size_t(node)].caption = kept;
    saveFoldersAfterChange();
}

void CategoryBrowser::moveFolderUp()
{
    const int node = selectedNode();
    // A node of 0 or below means the root or no node. Neither can move.
    if (!foldersEditable() || node <= 0)
        return;
    const int moved = userTree_.moveUp(node);
    // A negative result means the folder did not move. Nothing is shown again or saved then.
    if (moved < 0)
        return;
    showFoldersSelecting(moved);
    saveFoldersAfterChange();
}

void CategoryBrowser::moveFolderDown()
{
    const int node = selectedNode();
    if (!foldersEditable() || node <= 0)
        return;
    const int moved = userTree_.moveDown(node);
    if (moved < 0)
        return;
    showFoldersSelecting(moved);
    saveFoldersAfterChange();
}

void CategoryBrowser::deleteFolder()
{
    const int node = selectedNode();
    if (!foldersEditable() || node < 0)
        return;
    if (node == 0) {
        messages_.information(QStringLiteral("このフォルダは削除できません"));
        return;
    }
    if (!messages_.confirm(QStringLiteral("削除してよろしいですか"), MessageButtons::YesNo))
        return;
    // Folders come before their descendants in pre-order: removing this one
    // leaves its parent's position as it was.
    const int parent = tree_.nodes[size_t(node)].parent;
    // The volumes go back to the root first: a folder removed while volumes
    // still name it would hide them.
    if (!returnVolumesToRoot(store_, userTree_.subtreeNumbers(node))) {
        // When the volumes could not be moved back, the folder is kept and only the lists are
        // refreshed.
        MainShowRefresh();
        return;
    }
    userTree_.remove(node);
    saveFoldersAfterChange();
    MainShowRefresh();
    // The tree is built again and selects the parent, whose position the removal left unchanged.
    showFoldersSelecting(parent);
}

}  // namespace quillery::gui
