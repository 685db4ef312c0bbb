#pragma once
// Shared by the plug-in tests: a plug-in folder made of the test plug-ins.

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillery::test {

// The built test plug-in `target` (see tests/plugins/CMakeLists.txt).
inline QString testPlugin(const QString& target)
{
    return QStringLiteral(QUILLERY_TEST_PLUGIN_DIR "/") + target + QStringLiteral(".so");
}

// A program folder with an empty plug-in folder DLL/ and a data folder.
struct PluginFolders {
    QTemporaryDir root;
    QString plugins = root.filePath(QStringLiteral("DLL/"));
    QString data = root.filePath(QStringLiteral("data/"));
    QString exchange = root.filePath(QStringLiteral("Temp.dat"));

    PluginFolders()
    {
        QDir().mkpath(plugins);
        QDir().mkpath(data);
    }
    // Copies a test plug-in into DLL/ under `fileName`.
    void install(const QString& target, const QString& fileName) const
    {
        ASSERT_TRUE(QFile::copy(testPlugin(target), plugins + fileName)) << target.toStdString();
    }
    // The lines the probe plug-ins logged, "name|argument" per run.
    QStringList runs() const
    {
        QFile log(data + QStringLiteral("runs.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}  // namespace quillery::test
