// Drag and drop on the category page: title and detail rows onto a tree
// node (the volumes take the node's values or are filed in the folder), a
// folder onto another folder, and detail rows onto a title row (the volumes
// join that title).

#include "app/main_pages.h"
#include "browse/category_browser.h"
#include "browse/category_tree_model.h"
#include "browse/node_volumes.h"
#include "browse/row_list_model.h"
#include "collection/item_numbers.h"
#include "usercat/volume_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

namespace quillery::gui {
namespace {

const QString kBase = QStringLiteral("ListViewBase");
const QString kDetails = QStringLiteral("ListViewDetails");

// Takes the drags a view accepts and hands each drop on once the drag is
// over: a drop may ask the user, and no question may open while the drag
// still holds the mouse.
class DropTarget : public QObject {
public:
    using Accepts = std::function<bool(const QDropEvent*)>;
    using Dropped = std::function<void(QObject* source, QPoint at)>;

    DropTarget(QObject* parent, Accepts accepts, Dropped dropped)
        : QObject(parent), accepts_(std::move(accepts)), dropped_(std::move(dropped)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (accepts_(e)) {
                // A copy: the view that started the drag keeps its rows.
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        case QEvent::DragLeave:
            return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (!accepts_(e)) {
                e->ignore();
                return true;
            }
            e->setDropAction(Qt::CopyAction);
            e->accept();
            QPointer<QObject> source = e->source();
            const QPoint at = e->position().toPoint();
            QTimer::singleShot(0, this, [this, source, at] { dropped_(source.data(), at); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    Accepts accepts_;
    Dropped dropped_;
};

}  // namespace

void CategoryBrowser::setUpDrops()
{
    QTreeView* tree = pages_->TreeViewKategorie;
    tree->setDragDropMode(QAbstractItemView::DropOnly);
    tree->setDefaultDropAction(Qt::CopyAction);
    base_.view->setDragDropMode(QAbstractItemView::DragDrop);
    base_.view->setDefaultDropAction(Qt::CopyAction);
    details_.view->setDragDropMode(QAbstractItemView::DragOnly);
    details_.view->setDefaultDropAction(Qt::CopyAction);

    auto nameOf = [this](QObject* source) -> QString {
        if (source == base_.view)
            return kBase;
        if (source == details_.view)
            return kDetails;
        if (source == pages_->TreeViewKategorie)
            return QStringLiteral("TreeView");
        return {};
    };
    tree->viewport()->installEventFilter(new DropTarget(
        tree,
        [this, nameOf](const QDropEvent* e) {
            const QString from = nameOf(e->source());
            if (from == QLatin1String("TreeView"))
                return userCategoriesShown();
            return !from.isEmpty() && e->mimeData()->hasFormat(recordsMimeType());
        },
        [this, nameOf, tree](QObject* source, QPoint at) {
            const int node = CategoryTreeModel::nodeOf(tree->indexAt(at));
            const QString from = nameOf(source);
            if (from == QLatin1String("TreeView"))
                dropFolderOnFolder(node);
            else if (!from.isEmpty() && node >= 0)
                dropRowsOnNode(from, node);
        }));
    base_.view->viewport()->installEventFilter(new DropTarget(
        base_.view,
        [this, nameOf](const QDropEvent* e) {
            return !nameOf(e->source()).isEmpty() && e->mimeData()->hasFormat(recordsMimeType());
        },
        [this, nameOf](QObject* source, QPoint at) {
            dropRowsOnTitle(nameOf(source), base_.view->indexAt(at).row());
        }));
}

QList<int> CategoryBrowser::draggedVolumes(const QString& sourceList)
{
    QList<int> volumes;
    if (sourceList == kDetails) {
        for (int record : selectedRecords(details_))
            volumes.append(record);
        return volumes;
    }
    // Every volume of each selected title, as its detail rows list them.
    const NodePath path = selectedNodePath();
    for (int title : selectedRecords(base_))
        for (int record : volumesOfTitle(store_.table(), title, path, identity_))
            volumes.append(record);
    return volumes;
}

void CategoryBrowser::dropRowsOnNode(const QString& sourceList, int node)
{
    if (selectedNode() < 0 || node < 0 || size_t(node) >= tree_.nodes.size())
        return;
    const NodePath path = nodePath(tree_, node);
    // Folders read without their numbers have none to file volumes under.
    if (path.size() == 1 && path.front().second == Item::UKNO && path.front().first.isEmpty()) {
        messages_.error(moveFailedMessage());
        return;
    }
    const QList<int> volumes = draggedVolumes(sourceList);
    if (volumes.isEmpty())
        return;
    if (undoSnapshot_)
        undoSnapshot_();
    fileVolumesUnderNode(store_, path, volumes, messages_);
    // The lists go back to the initial keys.
    clearColumnSort(base_);
    clearColumnSort(details_);
    MainShowRefresh();
    startTotals();
}

void CategoryBrowser::dropFolderOnFolder(int node)
{
    if (!foldersEditable())
        return;
    if (node < 0) {
        messages_.information(QStringLiteral("この移動はできません。"));
        return;
    }
    const int moved = userTree_.moveInto(selectedNode(), node);
    if (moved < 0) {
        messages_.error(moveFailedMessage());
        return;
    }
    showFoldersSelecting(moved);
    saveFoldersAfterChange();
}

void CategoryBrowser::dropRowsOnTitle(const QString& sourceList, int row)
{
    if (sourceList == kBase) {
        messages_.information(QStringLiteral("詳細一覧からドラッグしてください。"));
        return;
    }
    const int target = base_.model->recordAt(row);
    const QList<int> volumes = draggedVolumes(kDetails);
    if (sourceList != kDetails || target < 0 || volumes.isEmpty())
        return;
    // The snapshot comes first, so that even a declined grouping can be
    // undone to this state.
    if (undoSnapshot_)
        undoSnapshot_();
    const QString title = store_.table()[size_t(target)].text(Item::Title).toString();
    if (!messages_.confirm(groupingQuestion(title), MessageButtons::YesNo))
        return;
    if (groupVolumesWithTitle(store_, target, volumes, identity_, messages_))
        store_.setCurrentVolume(target);
    rememberedTitles_.clear();
    for (int record : selectedRecords(base_))
        rememberedTitles_.append(QString::number(record));
    MainShowRefresh();
    startTotals();
}

}  // namespace quillery::gui
