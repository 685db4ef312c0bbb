#pragma once
// Shared pieces of the desktop program's tests: a program folder of its own
// for each test, and reading back what the program wrote.

#include "support/test_support.h"

#include <QString>
#include <QTemporaryDir>

namespace quillery::test {

// A fresh program folder; QUILLERY_HOME points at it while the object lives.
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

}  // namespace quillery::test
