/*
 * Shows a fixed-size icon list that holds exactly one cover cell: showCover replaces its content
 * with a single file-icon item, and setPicture later swaps that item's icon for a thumbnail. Drags
 * are accepted only when they carry at least one local file URL, and a drop emits those paths in
 * filesDropped. A left-button double-click and the Return or Enter key both emit openRequested.
 */
#include "entry/cover_list_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>
#include <QStyle>
#include <QUrl>

namespace quillery::gui {
namespace {

// Collects the local paths among the dragged URLs; other URLs are skipped, and null mime data
// gives an empty list, which the drag handlers treat as a refusal.
QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

}  // namespace

CoverListView::CoverListView(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ListViewImage"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setIconSize(kImageSize);
    // One icon with its caption: the image and a margin of 48 by 20 pixels,
    // and two lines of caption under it.
    const QSize cell(kImageSize.width() + 48, kImageSize.height() + 20 + 2 * fontMetrics().lineSpacing());
    setGridSize(cell);
    // The widget is exactly one cell plus both frame sides and 4 pixels of slack; with a frame
    // width of 1 and a line spacing of 16 the cell is 158 by 262 and the widget 164 by 268.
    setFixedSize(cell + QSize(2 * frameWidth() + 4, 2 * frameWidth() + 4));
    // A single cell always fits, so scroll bars would only take space from it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);
    setAcceptDrops(true);
    // Item views receive drops on their viewport, so it has to accept them as well as the view.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void CoverListView::showCover(const QString& caption)
{
    // Any earlier cover goes first, so item(0) is always the cover that setPicture updates.
    clear();
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), caption, this);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item->setToolTip(caption);
    setCurrentItem(item);
}

void CoverListView::setPicture(const QPixmap& picture)
{
    // A null pixmap, or a list that showCover has not filled yet, leaves the current icon in
    // place.
    if (QListWidgetItem* cover = item(0); cover && !picture.isNull())
        cover->setIcon(QIcon(picture));
}

void CoverListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (localFiles(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void CoverListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on every move so the drop stays allowed, or refused, wherever the cursor is
    // over the view.
    if (localFiles(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void CoverListView::dropEvent(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return event->ignore();
    event->acceptProposedAction();
    // Emitted only after the drop is accepted, with the paths in the order the mime data listed
    // them.
    Q_EMIT filesDropped(files);
}

void CoverListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first so selection still works; only the left button asks to open.
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT openRequested();
}

void CoverListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT openRequested();
        // Return and Enter are not passed on to the list, so they only emit openRequested.
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace quillery::gui
