#include "cli_runner.h"

#include <QDir>
#include <QProcessEnvironment>

namespace quillery::test {

CliRunner::CliRunner()
{
    // Its own DLL/: the tool runs the plug-ins a test puts there, not the
    // shipped ones a new program folder would get.
    QDir(m_home.path()).mkpath(QStringLiteral("DLL"));
}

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
