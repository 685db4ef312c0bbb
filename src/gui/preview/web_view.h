#pragma once
// The browser behind a WebPane. It lives in a module of its own (web/, built
// as quillery_web.so), loaded when the first page is shown: the program
// starts without the browser engine's libraries, which otherwise load,
// relocate and make an OpenGL context at every start. This header is all the
// program and the module share: plain virtual functions and callbacks, no
// meta-objects of the program's own, so the module needs nothing from it.

#include <QString>
#include <QUrl>
#include <functional>

class QObject;
class QWidget;

namespace quillery::gui {

struct WebViewEvents {
    std::function<void()> loadStarted;
    std::function<void(bool ok)> loadFinished;
    // An address the page refused to follow, to be opened outside.
    std::function<void(const QUrl&)> linkRequested;
};

class WebView {
public:
    virtual ~WebView() = default;
    // The browser widget, a child of the pane that asked for it; deleting the
    // widget deletes this object.
    virtual QWidget* widget() = 0;
    // The browser's page (a QWebEnginePage).
    virtual QObject* page() = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void load(const QUrl& url) = 0;
};

// The module's one entry point, looked up by name.
using MakeWebView = WebView* (*)(QWidget* parent, const QString& accessibleName, const WebViewEvents& events);
inline constexpr char kMakeWebViewSymbol[] = "quillery_make_web_view";

}  // namespace quillery::gui
