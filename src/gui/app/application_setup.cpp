#include "app/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quillery::gui {
namespace {

// Qt's Japanese translations: message-box buttons (はい(&Y), いいえ(&N),
// キャンセル, OK), the file, colour and font dialogs.
void installQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder))
        QApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese translations (qtbase_ja.qm) are missing in %s; standard buttons stay in English",
                 qPrintable(folder));
}

}  // namespace

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("quillery"));
    // No display name: Qt would append it to every window caption on X11.
    QApplication::setDesktopFileName(QStringLiteral("quillery"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillery/quillery.svg")));
    // Qt's own file, colour and font dialogs: a desktop's native ones would
    // follow the process locale instead.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Dates, sizes and names in Qt's dialogs follow the Japanese conventions.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    installQtTranslations(app);
}

}  // namespace quillery::gui
