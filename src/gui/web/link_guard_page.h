#pragma once
// The web page behind the preview and the user thumbnail page. It shows only
// what the program loads into it: a click on a link, a form sent, a script
// moving the page elsewhere or opening a window is refused here and the
// address handed on (linkRequested), to be opened outside the program.

#include <QWebEnginePage>

namespace quillery::gui {

class LinkGuardPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit LinkGuardPage(QObject* parent = nullptr);

    // The decision the page takes for a navigation; public so the rule can be
    // checked without a running page.
    bool allows(const QUrl& url, NavigationType type, bool isMainFrame) const;

Q_SIGNALS:
    void linkRequested(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace quillery::gui
