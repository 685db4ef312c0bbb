#include "cli_runner.h"

#include <QProcessEnvironment>

namespace quillery::test {

CliRunner::CliRunner() = default;

CliResult CliRunner::run(const QStringList& args, const QString& dataFolder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLERY_HOME", m_home.path());
    p.setProcessEnvironment(env);
    QStringList all;
    if (!dataFolder.isEmpty())
        all << "--data" << dataFolder;
    all += args;
    p.start(QStringLiteral(QUILLERY_CLI_PATH), all);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace quillery::test
