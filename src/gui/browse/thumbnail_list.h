#pragma once
// The thumbnail modes of a list (the detail list and the find list): the
// report view, large (100 x 140) or small (65 x 95) thumbnails in an icon
// view over the same rows and selection, and for the detail list the user
// thumbnail page. In a thumbnail mode every new set of rows runs a thumbnail
// pass; its pictures go to the list's cache file (D.dat, F.dat) and are drawn
// from there, so scrolling never renders again.

#include "browse/thumbnail_pass.h"
#include "browse/thumbnail_positions.h"
#include "collection/collection_store.h"
#include "settings/main_window_settings.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <functional>

class QAction;
class QActionGroup;
class QListView;
class QProgressBar;
class QToolBar;
class QTreeView;

namespace quillery::gui {

class RowListModel;

class ThumbnailList : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QTreeView* reportView = nullptr;  // the list in report style
        RowListModel* model = nullptr;
        QToolBar* bar = nullptr;          // the list's tool bar
        QFile* cacheFile = nullptr;       // D.dat or F.dat, open
        const CollectionStore* store = nullptr;
        std::function<CoverFolders()> folders;
        QString name;                     // "Details" or "Find": names the controls
        bool withUserPage = false;
    };
    ThumbnailList(const Setup& setup, QObject* parent = nullptr);
    ~ThumbnailList() override;

    ListViewMode mode() const { return mode_; }
    void setMode(ListViewMode mode);
    // The mode commands of the menu (index = mode); they and the list's tool
    // buttons form one group.
    void bindMenu(QAction* const (&menuModes)[5]);

    // The user thumbnail page, shown in place of the list in that mode.
    void setUserPage(QWidget* page);

    QListView* iconView() const { return iconView_; }
    QProgressBar* progressBar() const { return progress_; }
    QAction* stopButton() const { return stop_; }
    QAction* modeButton(ListViewMode mode) const { return buttons_[int(mode)]; }
    ThumbnailPass& pass() { return pass_; }
    QSize boxSize() const;

    // The thumbnail of a row from the cache file; null when it has none.
    QPixmap thumbnailOf(int row);
    // The row's entry in the position list: "-1" or its offset in the cache.
    qint64 positionOf(int row) const;

Q_SIGNALS:
    void modeChanged(ListViewMode mode);
    // A pass began or ended (the find list locks the window meanwhile).
    void passStarted();
    void passFinished();

private:
    void placeIconView();
    void buildButtons();
    void forwardToReportView();
    void showMode();
    void modeChosen(int mode, bool on);
    void showCaptionColumn();
    void rowsReplaced();
    void startPass();
    void rowDone(int row, const QByteArray& bitmap);
    void passEnded();

    Setup setup_;
    ListViewMode mode_ = ListViewMode::PlainList;
    QListView* iconView_ = nullptr;
    QWidget* userPage_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QAction* progressAction_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* buttons_[5] = {};
    QAction* menu_[5] = {};
    QActionGroup* group_ = nullptr;

    ThumbnailPass pass_;
    ThumbnailCache cache_;
    bool storing_ = false;               // the running pass keeps its pictures
    QHash<int, int> passRowOfRecord_;    // record -> its row in the pass (rows may be re-sorted)
    QCache<qint64, QPixmap> drawn_{400}; // decoded thumbnails by cache offset
};

}  // namespace quillery::gui
