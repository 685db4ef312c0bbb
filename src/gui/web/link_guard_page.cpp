#include "web/link_guard_page.h"

namespace quillery::gui {
namespace {

// Stands in for a window a page asks for (target="_blank", window.open): it
// takes the first address the new window would show, hands it on and goes.
class WindowCatcher : public QWebEnginePage {
public:
    WindowCatcher(LinkGuardPage* opener) : QWebEnginePage(opener->profile(), opener), opener_(opener) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (!handedOn_ && url.isValid() && url != QUrl(QStringLiteral("about:blank"))) {
            handedOn_ = true;
            Q_EMIT opener_->linkRequested(url);
            deleteLater();
        }
        return false;
    }

private:
    LinkGuardPage* opener_;
    bool handedOn_ = false;
};

bool isBlank(const QUrl& url)
{
    return url == QUrl(QStringLiteral("about:blank"));
}

}  // namespace

LinkGuardPage::LinkGuardPage(QObject* parent) : QWebEnginePage(parent) {}

bool LinkGuardPage::allows(const QUrl& url, NavigationType type, bool isMainFrame) const
{
    if (isBlank(url))
        return true;
    // The user's action: a link clicked or a form sent, in any frame.
    if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)
        return false;
    // The program's own loads (a page from memory, the display file) and
    // their reloads; frames the page itself includes load as they are.
    if (type == NavigationTypeTyped || type == NavigationTypeReload || !isMainFrame)
        return true;
    return false;
}

bool LinkGuardPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (allows(url, type, isMainFrame))
        return true;
    Q_EMIT linkRequested(url);
    return false;
}

QWebEnginePage* LinkGuardPage::createWindow(WebWindowType)
{
    return new WindowCatcher(this);
}

}  // namespace quillery::gui
