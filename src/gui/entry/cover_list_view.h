#pragma once
// ListViewImage: the entry form's cover area. It shows at most one large
// icon, the cover thumbnail with its caption, takes image files dropped on
// it, and asks the form to open the cover on a double click or Enter. The
// rules behind these belong to the form and the core.

#include <QListWidget>
#include <QSize>
#include <QStringList>

namespace quillery::gui {

class CoverListView : public QListWidget {
    Q_OBJECT
public:
    // The size of the thumbnails it shows.
    static constexpr QSize kImageSize{110, 210};

    explicit CoverListView(QWidget* parent = nullptr);

    // Shows one item: `caption` under `picture` (the cover thumbnail; a null
    // picture shows a file icon until the thumbnail arrives or when there is
    // none).
    void showCover(const QString& caption);
    void setPicture(const QPixmap& picture);

Q_SIGNALS:
    // Local files dropped on the list, in the order given.
    void filesDropped(const QStringList& files);
    void openRequested();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quillery::gui
