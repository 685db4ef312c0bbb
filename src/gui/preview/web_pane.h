#pragma once
// A browser pane for the pages the program makes: the preview of the current
// volume and the user thumbnail page. The browser itself is made when the
// first page is shown, from the browser module (web_module.h), so a window
// that never shows a page never loads the browser engine. Links open outside
// the program. When the module cannot be loaded the pane says so in its
// place and the rest of the program works on.

#include "preview/outside_opener.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace quillery::gui {

class WebView;

class WebPane : public QWidget {
    Q_OBJECT
public:
    WebPane(LinkOpener opener, const QString& accessibleName, QWidget* parent = nullptr);
    ~WebPane() override;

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

    // The browser widget (a QWebEngineView) and its page (a QWebEnginePage);
    // null until the first page is shown, and when the module is missing.
    QWidget* view() const;
    QObject* page() const;
    // What the pane says in the browser's place when the module could not be
    // loaded; null otherwise.
    QLabel* failure() const { return failure_; }
    // The last page handed to showPage(), shown or waiting.
    const QString& lastHtml() const { return lastHtml_; }

Q_SIGNALS:
    // A page (or file) finished loading; false when it could not be shown.
    void pageShown(bool ok);

private:
    bool ensureView();
    void loadFinished(bool ok);

    LinkOpener opener_;
    WebView* view_ = nullptr;
    QLabel* failure_ = nullptr;
    bool loading_ = false;
    bool pending_ = false;
    QString lastHtml_;
    QUrl pendingBase_;
    QUrl pendingFile_;
};

}  // namespace quillery::gui
