/*
 * Logs, as text in `calls`, each window request the host services make, so a test can check what a
 * plug-in run asked for. The bulk code list is kept in `bulk` instead and is changed in place. The
 * constructor makes this object the services' window and the destructor clears it, so the window
 * is registered exactly as long as the object that holds it lives.
 */
#pragma once
// A window for the host services that records what they asked of it and
// keeps a bulk code list of its own, as the program's code box does.

#include "plugins/host_services.h"
#include "plugins/plugin_window.h"

#include <QStringList>

namespace quillery::test {

class RecordingPluginWindow : public PluginWindow {
public:
    RecordingPluginWindow() { pluginServices().setWindow(this); }
    ~RecordingPluginWindow() override { pluginServices().setWindow(nullptr); }

    void reload() override { calls.append(QStringLiteral("reload")); }
    std::optional<RecordTable> searchResultRecords() override
    {
        calls.append(QStringLiteral("select"));
        return searchResults;
    }
    void importRecordFile(const QString& path) override { calls.append(QStringLiteral("import ") + path); }
    bool takeBulkCode(const QString& code) override
    {
        // Removes only the first code that equals the asked one when case is ignored, and reports
        // whether there was one.
        for (qsizetype i = 0; i < bulk.size(); ++i)
            if (bulk[i].compare(code, Qt::CaseInsensitive) == 0) {
                bulk.removeAt(i);
                return true;
            }
        return false;
    }
    void appendBulkCodes(const QStringList& codes) override { bulk += codes; }
    void showBulkPage() override { calls.append(QStringLiteral("bulk page")); }
    void warning(const QString& text) override { calls.append(QStringLiteral("warning ") + text); }
    void openWaitWindow(const QString& caption) override
    {
        calls.append(QStringLiteral("wait ") + caption);
        waitOpen = true;
    }
    bool showWaitProgress(qint64 current, qint64 maximum) override
    {
        calls.append(QStringLiteral("bar %1/%2").arg(current).arg(maximum));
        // Reports false once closeWaitWindow has run, or before any wait window was opened.
        return waitOpen;
    }
    void closeWaitWindow() override
    {
        calls.append(QStringLiteral("close"));
        waitOpen = false;
    }

    QStringList calls;
    QStringList bulk;
    std::optional<RecordTable> searchResults;
    bool waitOpen = false;
};

}  // namespace quillery::test
