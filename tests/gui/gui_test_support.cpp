#include "gui_test_support.h"

#include <QFileDialog>

#include "settings/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace quillery::test {

ProgramHome::ProgramHome()
{
    qputenv("QUILLERY_HOME", dir_.path().toUtf8());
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
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    });
}

}  // namespace quillery::test
