// Program entry: one running program per user, a splash window while the
// main window is made, then the event loop.

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/quit_when_shown.h"
#include "app/single_instance.h"
#include "app/splash_window.h"
#include "common/message_boxes.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quillery::gui::setUpApplication(app);
    const QStringList arguments = QApplication::arguments();

    using quillery::gui::SingleInstance;
    const bool measuredStart = quillery::gui::quitWhenShownRequested();
    const QString name = SingleInstance::serverName();
    if (!measuredStart && SingleInstance::handOver(name, SingleInstance::requestFor(arguments)))
        return 0;
    SingleInstance instance;
    if (!measuredStart)
        instance.listen(name);  // without the name this start still works, only alone

    quillery::gui::SplashWindow splash;
    splash.showNow();
    quillery::gui::MessageBoxes messages(&splash);
    quillery::gui::MainWindow window(messages, arguments);
    messages.setFallbackParent(&window);
    splash.close();
    if (measuredStart)
        new quillery::gui::QuitWhenShown(&window);
    window.show();
    instance.setReceiver([&window](const QByteArray& block) { window.receiveFromSecondStart(block); });
    return app.exec();
}
