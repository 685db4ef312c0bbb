#pragma once
// A browser pane for the pages the program makes: the preview of the current
// volume and the user thumbnail page. The browser itself is made when the
// first page is shown, so a window that never shows a page never starts one.
// Links open outside the program (LinkGuardPage).

#include "preview/outside_opener.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace quillery::gui {

class LinkGuardPage;

class WebPane : public QWidget {
    Q_OBJECT
public:
    WebPane(LinkOpener opener, const QString& accessibleName, QWidget* parent = nullptr);

    // Shows a page made in memory; its relative addresses count from
    // `baseUrl`. While the browser is still loading the previous page, only
    // the latest page waits and is shown when it is done, so quick moves
    // through a list end on the right volume.
    void showPage(const QString& html, const QUrl& baseUrl);
    // Shows a file of the user's.
    void showFile(const QString& path);
    // Shows an empty page when the pane shows anything: what it showed
    // belongs to a collection that is gone (another data folder, a reload).
    void clear();

    // Null until the first page is shown.
    QWebEngineView* view() const { return view_; }
    LinkGuardPage* page() const { return page_; }
    // The last page handed to showPage(), shown or waiting.
    const QString& lastHtml() const { return lastHtml_; }

Q_SIGNALS:
    // A page (or file) finished loading.
    void pageShown(bool ok);

private:
    void ensureView();
    void loadFinished(bool ok);
    void showContextMenu(const QPoint& at);

    LinkOpener opener_;
    QWebEngineView* view_ = nullptr;
    LinkGuardPage* page_ = nullptr;
    bool loading_ = false;
    bool pending_ = false;
    QString lastHtml_;
    QUrl pendingBase_;
    QUrl pendingFile_;
};

}  // namespace quillery::gui
