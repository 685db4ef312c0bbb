#include "preview/web_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

// Qt's own application-wide context that OpenGL contexts share resources
// with (exported by Qt GUI, not in its public headers).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quillery::gui {
namespace {

QString& fileForTests()
{
    static QString file;
    return file;
}

// The browser engine composes its pages with OpenGL contexts that share
// with the application's context. It makes that context itself when it is
// linked to the program, at the program's start; loaded later, it expects
// one to be there already. This is the same context, made at the first
// page instead of at every start.
void provideSharedOpenGlContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

}  // namespace

QString webModuleFile()
{
    if (!fileForTests().isEmpty())
        return fileForTests();
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" QUILLERY_MODULES_FROM_BINDIR "/quillery_web.so"));
}

void setWebModuleFileForTests(const QString& file) { fileForTests() = file; }

WebModule loadWebModule()
{
    static MakeWebView loaded = nullptr;
    if (loaded && fileForTests().isEmpty())
        return {loaded, {}};
    const QString file = webModuleFile();
    if (!QFileInfo::exists(file))
        return {nullptr, QStringLiteral("ブラウザ部品 %1 がありません。").arg(QDir::toNativeSeparators(file))};
    provideSharedOpenGlContext();
    QLibrary library(file);
    if (!library.load())
        return {nullptr, QStringLiteral("ブラウザ部品 %1 を読み込めません。壊れているか、必要なライブラリがありません（%2）")
                             .arg(QDir::toNativeSeparators(file), library.errorString())};
    auto make = reinterpret_cast<MakeWebView>(library.resolve(kMakeWebViewSymbol));
    if (!make)
        return {nullptr, QStringLiteral("ブラウザ部品 %1 はこのプログラムのものではありません（%2 がありません）。")
                             .arg(QDir::toNativeSeparators(file), QLatin1String(kMakeWebViewSymbol))};
    if (fileForTests().isEmpty())
        loaded = make;
    return {make, {}};
}

}  // namespace quillery::gui
