/*
 * Loads Qt's own qtbase catalogue for Japanese from Qt's translations folder and installs it on
 * the application. The folder is reported through the optional out-parameter even when loading
 * fails, and the result is false if the load or the install fails.
 */
#include "app/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quillery {

bool installQtJapaneseTranslations(QCoreApplication& app, QString* folder)
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (folder)
        *folder = translations;
    // Parented to the application so that it lives as long as the application does; it is deleted
    // at once if the catalogue cannot be loaded.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          translations)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace quillery
