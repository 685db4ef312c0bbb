#pragma once
// The main window's side of the plug-in host services. Plug-in workers call
// the services on the window's thread (menu and start-up plug-ins) and on
// lookup threads; every call that touches a widget is run on the window's
// thread, and a lookup thread waits there until it is done. A lookup thread
// must therefore never be waited for by the window's thread while its worker
// runs: the two would wait for each other.

#include "plugins/plugin_window.h"

#include <QObject>

namespace quillery::gui {

class MainWindow;

class MainPluginWindow : public QObject, public PluginWindow {
    Q_OBJECT
public:
    explicit MainPluginWindow(MainWindow& window);

    void reload() override;
    std::optional<RecordTable> searchResultRecords() override;
    void importRecordFile(const QString& path) override;
    bool takeBulkCode(const QString& code) override;
    void appendBulkCodes(const QStringList& codes) override;
    void showBulkPage() override;
    void warning(const QString& text) override;
    void openWaitWindow(const QString& caption) override;
    bool showWaitProgress(qint64 current, qint64 maximum) override;
    void closeWaitWindow() override;
    void letEventsRun() override;

private:
    // Runs `work` on the window's thread and returns its result.
    template <typename Work>
    auto onWindowThread(Work work) -> decltype(work());

    MainWindow& window_;
};

}  // namespace quillery::gui
