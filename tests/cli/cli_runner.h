#pragma once
// Runs the built quillery-cli with a program folder of its own, whose DLL/
// starts empty.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quillery::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliRunner {
public:
    CliRunner();
    CliResult run(const QStringList& args, const QString& dataFolder = {});
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};

}  // namespace quillery::test
