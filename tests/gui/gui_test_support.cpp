#include "gui_test_support.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include "app/main_pages.h"
#include "app/main_window.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace quillery::test {

ProgramHome::ProgramHome()
{
    qputenv("QUILLERY_HOME", dir_.path().toUtf8());
    // A folder with its own DLL/ keeps the plug-ins its user put there (none
    // until a test installs some); only a folder without one gets the
    // shipped plug-ins.
    QDir(dir_.path()).mkpath(QStringLiteral("DLL"));
}

ProgramHome::~ProgramHome()
{
    qunsetenv("QUILLERY_HOME");
}

QString ProgramHome::path(const QString& relative) const
{
    return dir_.path() + u'/' + relative;
}

void ProgramHome::writeText(const QString& relative, const QString& text) const
{
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    writeFile(path(relative), utf16(text));
}

QString settingValue(const ProgramHome& home, const QString& section, const QString& key)
{
    return IniFile(home.settingsFile()).readString(section, key);
}

bool hasSetting(const ProgramHome& home, const QString& section, const QString& key)
{
    return IniFile(home.settingsFile()).hasKey(section, key);
}

void answerFileDialog(const QString& path, int typeIndex, QStringList* types)
{
    whenShown<QFileDialog>([=](QFileDialog* dialog) {
        if (types)
            *types = dialog->nameFilters();
        if (path.isEmpty())
            return dialog->reject();
        dialog->selectNameFilter(dialog->nameFilters().value(typeIndex));
        // The name is typed into the file name box, as a user does.
        // selectFile() leaves that box alone once it has the keyboard focus,
        // and whether it has it by now depends on how soon the window was
        // activated: the dialog then answered with its folder, went into it
        // instead of closing, and waited for an answer that never came.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        dialog->setDirectory(QFileInfo(path).absolutePath());
        name->selectAll();
        // Key by key with its text: names may hold Japanese, which
        // QTest::keyClicks cannot map to keys.
        for (QChar c : QFileInfo(path).fileName()) {
            QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(name->text(), QFileInfo(path).fileName());
        if (QCompleter* completer = name->completer(); completer && completer->popup())
            completer->popup()->hide();
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    });
}

void answerFilesDialog(const QString& folder, const QStringList& names)
{
    whenShown<QFileDialog>([=](QFileDialog* dialog) {
        dialog->setDirectory(folder);
        // Several files are picked in the list with Ctrl+click, once the
        // folder is listed: typed in quotes, the dialog's completion takes the
        // folder itself for one of them and goes into it instead of closing.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(list);
        QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) >= names.size());
        for (const QString& wanted : names) {
            QModelIndex index;
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                if (const QModelIndex at = list->model()->index(row, 0, list->rootIndex());
                    at.data().toString() == wanted)
                    index = at;
            QVERIFY2(index.isValid(), qPrintable(wanted));
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              wanted == names.first() ? Qt::NoModifier : Qt::ControlModifier,
                              list->visualRect(index).center());
        }
        QCOMPARE(dialog->selectedFiles().size(), names.size());
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    });
}

void click(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

void openTheFirstNodesOnlyTitle(gui::MainWindow& window)
{
    QTreeView* tree = window.pages()->TreeViewKategorie;
    click(tree->viewport(), tree->visualRect(tree->model()->index(0, 0)).center());
    QTreeView* titles = window.pages()->ListViewBase;
    QTRY_COMPARE(titles->model()->rowCount(), 1);
    click(titles->viewport(), titles->visualRect(titles->model()->index(0, 1)).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QByteArray jpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

}  // namespace quillery::test
