// The browser module's entry point: a QWebEngineView restricted to the pages
// the program makes (see preview/web_view.h for why it is a module).

#include "preview/web_view.h"
#include "web/browser_graphics.h"
#include "web/link_guard_page.h"

#include <QMenu>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace quillery::gui {
namespace {

// The panes show pages made of stored values and the user's own page, never
// a site: nothing in them runs a script (so no value can become one, whatever
// a template does with it, and no page can read a file and hand it on),
// reaches the network on its own, opens a window or takes the focus. Local
// files load only as the markup names them (the covers, the user page's
// display file), shown to the user and read by nothing. Links still work: a
// click is a navigation, which LinkGuardPage hands on.
void restrictPage(QWebEngineSettings* settings)
{
    for (const auto attribute :
         {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanOpenWindows,
          QWebEngineSettings::JavascriptCanAccessClipboard, QWebEngineSettings::JavascriptCanPaste,
          QWebEngineSettings::AllowWindowActivationFromJavaScript,
          QWebEngineSettings::LocalContentCanAccessRemoteUrls, QWebEngineSettings::LocalStorageEnabled,
          QWebEngineSettings::PluginsEnabled, QWebEngineSettings::AllowRunningInsecureContent,
          QWebEngineSettings::AllowGeolocationOnInsecureOrigins, QWebEngineSettings::NavigateOnDropEnabled,
          QWebEngineSettings::PdfViewerEnabled, QWebEngineSettings::WebGLEnabled})
        settings->setAttribute(attribute, false);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

class BrowserView : public QWebEngineView, public WebView {
public:
    BrowserView(QWidget* parent, const QString& accessibleName, const WebViewEvents& events)
        : QWebEngineView(parent), page_(new LinkGuardPage(this))
    {
        setObjectName(QStringLiteral("WebBrowser"));
        setAccessibleName(accessibleName);
        restrictPage(page_->settings());
        setPage(page_);
        // Only copying makes sense here: moving back, reloading or showing
        // the source of a page the program made would leave the volume shown.
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, &BrowserView::showContextMenu);
        if (events.linkRequested)
            connect(page_, &LinkGuardPage::linkRequested, this, events.linkRequested);
        if (events.loadStarted)
            connect(page_, &QWebEnginePage::loadStarted, this, events.loadStarted);
        if (events.loadFinished)
            connect(page_, &QWebEnginePage::loadFinished, this, events.loadFinished);
    }

    QWidget* widget() override { return this; }
    QObject* page() override { return page_; }
    void setHtml(const QString& html, const QUrl& baseUrl) override { page_->setHtml(html, baseUrl); }
    void load(const QUrl& url) override { page_->load(url); }

private:
    void showContextMenu(const QPoint& at)
    {
        QMenu menu(this);
        QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), this,
                                       [this] { page_->triggerAction(QWebEnginePage::Copy); });
        copy->setEnabled(page_->hasSelection());
        menu.addAction(QStringLiteral("すべて選択(&A)"), this,
                       [this] { page_->triggerAction(QWebEnginePage::SelectAll); });
        menu.exec(mapToGlobal(at));
    }

    LinkGuardPage* page_;
};

}  // namespace
}  // namespace quillery::gui

extern "C" Q_DECL_EXPORT quillery::gui::WebView* quillery_make_web_view(QWidget* parent, const QString& accessibleName,
                                                                        const quillery::gui::WebViewEvents& events)
{
    quillery::gui::chooseBrowserGraphics();
    quillery::gui::allowBrowserForRoot();
    return new quillery::gui::BrowserView(parent, accessibleName, events);
}
