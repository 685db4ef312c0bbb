/*
 * Keeps the browser unmade until a page or file is asked for, then makes it through the module's
 * entry point. Loads are serialised by loading_: a request made during a load is parked in
 * pending_ and the pending fields and replayed from loadFinished, so only the latest request is
 * shown. When the module cannot be loaded, a plain-text label takes the browser's place in the
 * layout, and each later call tries the load again.
 */
#include "preview/web_pane.h"

#include "preview/web_module.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillery::gui {

WebPane::WebPane(LinkOpener opener, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), opener_(std::move(opener))
{
    setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebPane::~WebPane()
{
    // The browser goes while the pane is whole: what it reports on its way
    // out (a load cut short) finds no browser and is dropped.
    if (view_) {
        // The widget is taken before view_ is nulled, because deleting it deletes the WebView too;
        // with view_ already null, the callbacks it fires on the way out are ignored.
        QWidget* browser = view_->widget();
        view_ = nullptr;
        delete browser;
    }
}

QWidget* WebPane::view() const { return view_ ? view_->widget() : nullptr; }

QObject* WebPane::page() const { return view_ ? view_->page() : nullptr; }

bool WebPane::ensureView()
{
    if (view_)
        return true;
    const WebModule module = loadWebModule();
    if (!module.make) {
        if (!failure_) {
            failure_ = new QLabel(this);
            failure_->setObjectName(QStringLiteral("WebBrowserMissing"));
            failure_->setTextFormat(Qt::PlainText);
            failure_->setWordWrap(true);
            failure_->setAlignment(Qt::AlignCenter);
            layout()->addWidget(failure_);
        }
        // The text is set again on every failed try, since each call retries the module and may
        // fail for another reason.
        failure_->setText(QStringLiteral("%1を表示できません。%2").arg(accessibleName(), module.error));
        return false;
    }
    WebViewEvents events;
    events.loadStarted = [this] { loading_ = true; };
    // These callbacks test view_ because the browser can still report while the destructor is
    // deleting it.
    events.loadFinished = [this](bool ok) {
        if (view_)
            loadFinished(ok);
    };
    events.linkRequested = [this](const QUrl& url) {
        if (view_ && opener_)
            opener_(url);
    };
    view_ = module.make(this, accessibleName(), events);
    if (failure_) {
        delete failure_;
        failure_ = nullptr;
    }
    layout()->addWidget(view_->widget());
    return true;
}

void WebPane::showPage(const QString& html, const QUrl& baseUrl)
{
    lastHtml_ = html;
    if (!ensureView()) {
        Q_EMIT pageShown(false);
        return;
    }
    if (loading_) {
        pending_ = true;
        pendingBase_ = baseUrl;
        // Clearing the file makes loadFinished replay a page rather than an earlier waiting file;
        // the page's html is then taken from lastHtml_.
        pendingFile_.clear();
        return;
    }
    loading_ = true;
    view_->setHtml(html, baseUrl);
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
    if (!ensureView()) {
        Q_EMIT pageShown(false);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    if (loading_) {
        pending_ = true;
        pendingFile_ = url;
        return;
    }
    loading_ = true;
    view_->load(url);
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

}  // namespace quillery::gui
