// Program entry: one running program per user and program folder, a splash
// window while the main window is made, then the event loop.

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/measured_action.h"
#include "app/quit_when_shown.h"
#include "app/single_instance.h"
#include "app/splash_window.h"
#include "common/message_boxes.h"
#include "settings/program_paths.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    quillery::gui::preferJapaneseSystemLocale();
    QApplication app(argc, argv);
    quillery::gui::setUpApplication(app);
    const QStringList arguments = QApplication::arguments();

    using quillery::gui::SingleInstance;
    const bool measuredStart = quillery::gui::quitWhenShownRequested();
    SingleInstance instance;
    // Without the name this start still works, only alone.
    if (!measuredStart) {
        const QString programFolder = quillery::ProgramPaths::locateProgramFolder(QApplication::applicationDirPath());
        if (instance.start(SingleInstance::serverName(programFolder), SingleInstance::requestFor(arguments))
            == SingleInstance::Start::HandedOver)
            return 0;
    }

    quillery::gui::SplashWindow splash;
    splash.showNow();
    quillery::gui::MessageBoxes messages(&splash);
    quillery::gui::MainWindow window(messages, arguments);
    messages.setFallbackParent(&window);
    splash.close();
    if (measuredStart)
        new quillery::gui::QuitWhenShown(&window, quillery::gui::actionAfterShown(window));
    window.show();
    instance.setReceiver([&window](const QByteArray& block) { window.receiveFromSecondStart(block); });
    return app.exec();
}
