#include "web/browser_graphics.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <mutex>
#include <cstdio>
#include <unistd.h>

namespace quillery::gui {
namespace {

// The renderer of a context made on this display; empty when there is none.
QString openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer.isEmpty() ? QStringLiteral("?") : renderer;
}

void addChromiumFlag(const QByteArray& flag)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? flag : flags + ' ' + flag);
}

}  // namespace

BrowserGraphics browserGraphicsFor(const QString& glRenderer, bool environmentChose)
{
    if (environmentChose)
        return BrowserGraphics::AsConfigured;
    // Mesa's software rasterisers stand in for a GPU where there is none;
    // drawing through them is slower than drawing in software, and on a
    // virtual display the browser's frames never reach the screen.
    static const char* const kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    if (glRenderer.isEmpty())
        return BrowserGraphics::Software;
    for (const char* name : kSoftwareRasterisers)
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return BrowserGraphics::Software;
    return BrowserGraphics::OpenGL;
}

void chooseBrowserGraphics()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const bool environmentChose = qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
                                      || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
        if (browserGraphicsFor(environmentChose ? QString() : openGlRenderer(), environmentChose)
            != BrowserGraphics::Software)
            return;
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The engine's own GPU process would look for the same missing GPU.
        addChromiumFlag("--disable-gpu");
    });
}

void allowBrowserForRoot()
{
    if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("quillery: run as root, the preview browser runs without its sandbox\n", stderr);
}

}  // namespace quillery::gui
