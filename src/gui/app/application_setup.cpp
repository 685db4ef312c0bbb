#include "app/application_setup.h"

#include "app/qt_translations.h"
#include "common/plain_text.h"
#include "common/roomy_file_dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace quillery::gui {
namespace {

// The few texts of Qt's dialogs that its Japanese translations leave in
// English: the type column of the file dialog's list.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(source, "Folder") == 0)
            return QStringLiteral("フォルダー");
        if (qstrcmp(source, "File") == 0)
            return QStringLiteral("ファイル");
        if (qstrcmp(source, "Drive") == 0)
            return QStringLiteral("ドライブ");
        if (qstrcmp(source, "%1 File") == 0)
            return QStringLiteral("%1 ファイル");
        return {};
    }
};

// Qt's Japanese translations: message-box buttons (はい(&Y), いいえ(&N),
// キャンセル, OK), the file, colour and font dialogs.
void installQtTranslations(QApplication& app)
{
    // Installed first, so Qt's own translations are asked before it.
    QApplication::installTranslator(new MissingQtTexts(&app));
    if (QString folder; !installQtJapaneseTranslations(app, &folder))
        qWarning("Qt's Japanese translations (qtbase_ja.qm) are missing in %s; standard buttons stay in English",
                 qPrintable(folder));
}

}  // namespace

void preferJapaneseSystemLocale()
{
    // Only a locale the C library has: naming a missing one would make the
    // application's setlocale fail and leave the whole process in the ASCII
    // "C" locale, file names and archives included.
    static constexpr char kJapanese[] = "ja_JP.UTF-8";
    locale_t japanese = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, kJapanese, locale_t(0));
    if (!japanese)
        return;
    freelocale(japanese);
    qputenv("LC_TIME", kJapanese);
    qputenv("LC_NUMERIC", kJapanese);
}

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("quillery"));
    // No display name: Qt would append it to every window caption on X11.
    QApplication::setDesktopFileName(QStringLiteral("org.quillery.Quillery"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillery/quillery.svg")));
    // Qt's own file, colour and font dialogs: a desktop's native ones would
    // follow the process locale instead.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Dates, sizes and names in Qt's dialogs follow the Japanese conventions.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    installQtTranslations(app);
    installPlainTextGuard(app);
    installRoomyFileDialogs(app);
}

}  // namespace quillery::gui
