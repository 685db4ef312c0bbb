#pragma once
// Shared pieces of the desktop program's tests: a program folder of its own
// for each test, and reading back what the program wrote.

#include "app/application_setup.h"
#include "support/test_support.h"

#include <QApplication>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// The test programs' entry: the application set up as the program sets it
// up (Japanese translations included), then the test object's slots.
#define QUILLERY_GUI_TEST_MAIN(TestObject) \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() quillery::gui::setUpApplication(app);)

namespace quillery::gui {
class MainWindow;
}

namespace quillery::test {

// A fresh program folder with an empty DLL/; QUILLERY_HOME points at it while
// the object lives.
class ProgramHome {
public:
    ProgramHome();
    ~ProgramHome();
    QString path(const QString& relative = {}) const;
    QString settingsFile() const { return path(QStringLiteral("temp/Setting.ini")); }
    // Writes a UTF-16 text file below the folder, creating folders on the way.
    void writeText(const QString& relative, const QString& text) const;

private:
    QTemporaryDir dir_;
};

// A value of the program-wide settings file; empty when missing.
QString settingValue(const ProgramHome& home, const QString& section, const QString& key);
bool hasSetting(const ProgramHome& home, const QString& section, const QString& key);

// Runs `act` on the first visible top-level window of type W once it shows
// up (modal dialogs block the test until something answers them). A window
// that never shows fails the test and closes whatever modal window waits.
template <class W>
void whenShown(std::function<void(W*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<W*>(top); window && window->isVisible()) {
                timer->deleteLater();
                timer->stop();
                act(window);
                // A failed check inside `act` must not leave a modal window
                // waiting for an answer that never comes.
                while (QTest::currentTestFailed() && QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                return;
            }
        }
        if (++*tries > 3000) {  // 30 s: a first file dialog can be slow to build
            timer->stop();
            timer->deleteLater();
            qWarning("expected window did not show");
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(10);
}

// Answers the next file dialog with `path` and file type `typeIndex`
// (an empty path cancels); `types` receives the dialog's file types.
void answerFileDialog(const QString& path, int typeIndex, QStringList* types = nullptr);
// Answers the next file dialog with several files of one folder, picked in
// its list as a user does.
void answerFilesDialog(const QString& folder, const QStringList& names);

// A left click at `at`, or at the widget's centre.
void click(QWidget* widget, QPoint at = {});

// Clicks the category tree's first node and its only title row, then
// presses Enter: the way a user opens that title's volume for editing.
void openTheFirstNodesOnlyTitle(gui::MainWindow& window);

// The bytes of a JPEG picture of one colour, as a cover file or a served cover.
QByteArray jpeg(QSize size, QColor colour);

}  // namespace quillery::test
