#include "preview/web_pane.h"

#include "preview/browser_graphics.h"
#include "preview/link_guard_page.h"

#include <QMenu>
#include <QVBoxLayout>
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

}  // namespace

WebPane::WebPane(LinkOpener opener, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), opener_(std::move(opener))
{
    setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebPane::ensureView()
{
    if (view_)
        return;
    chooseBrowserGraphics();
    allowBrowserForRoot();
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("WebBrowser"));
    view_->setAccessibleName(accessibleName());
    page_ = new LinkGuardPage(view_);
    restrictPage(page_->settings());
    view_->setPage(page_);
    // Only copying makes sense here: moving back, reloading or showing the
    // source of a page the program made would leave the volume shown.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &WebPane::showContextMenu);
    connect(page_, &LinkGuardPage::linkRequested, this, [this](const QUrl& url) {
        if (opener_)
            opener_(url);
    });
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
    connect(page_, &QWebEnginePage::loadFinished, this, &WebPane::loadFinished);
    layout()->addWidget(view_);
}

void WebPane::showPage(const QString& html, const QUrl& baseUrl)
{
    ensureView();
    lastHtml_ = html;
    if (loading_) {
        pending_ = true;
        pendingBase_ = baseUrl;
        pendingFile_.clear();
        return;
    }
    loading_ = true;
    page_->setHtml(html, baseUrl);
}

void WebPane::clear()
{
    // A pane that never showed a page keeps its browser unmade.
    if (!view_)
        return;
    showPage(QString(), QUrl(QStringLiteral("about:blank")));
}

void WebPane::showFile(const QString& path)
{
    ensureView();
    const QUrl url = QUrl::fromLocalFile(path);
    if (loading_) {
        pending_ = true;
        pendingFile_ = url;
        return;
    }
    loading_ = true;
    page_->load(url);
}

void WebPane::loadFinished(bool ok)
{
    loading_ = false;
    if (pending_) {
        pending_ = false;
        if (!pendingFile_.isEmpty())
            showFile(pendingFile_.toLocalFile());
        else
            showPage(lastHtml_, pendingBase_);
        return;
    }
    Q_EMIT pageShown(ok);
}

void WebPane::showContextMenu(const QPoint& at)
{
    QMenu menu(view_);
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), this,
                                   [this] { page_->triggerAction(QWebEnginePage::Copy); });
    copy->setEnabled(page_->hasSelection());
    menu.addAction(QStringLiteral("すべて選択(&A)"), this, [this] { page_->triggerAction(QWebEnginePage::SelectAll); });
    menu.exec(view_->mapToGlobal(at));
}

}  // namespace quillery::gui
