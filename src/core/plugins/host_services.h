#pragma once
// The services a plug-in calls back while its worker runs (declared for
// plug-ins in quillery/plugin.h), in C++. The exported C functions are thin
// wrappers around these. Each program installs what the services need: the
// proxy settings and registry of its last load, and its window.
//
// Workers run on the window's thread and on lookup threads, so everything
// here may be called from any thread: the settings are copied under a lock,
// the shared flags are atomic, and the window is reached only through
// PluginWindow, whose desktop implementation runs on the window's thread.

#include "plugins/acquisition_settings.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_window.h"

#include <QMutex>
#include <optional>

namespace quillery {

enum class CodeCheck { Isbn, Jan, Asin };

class PluginServices {
public:
    // What the services work with; the window must outlive its installation
    // (install a null pointer before it goes).
    void setProxy(const ProxySet& proxy);
    ProxySet proxy() const;
    void setRegistry(const PluginRegistry& registry);
    PluginRegistry registry() const;
    void setWindow(PluginWindow* window);

    // Network
    bool internetConnect(const QString& address);
    // Up to 255 bytes of the body (each chunk up to its first zero byte);
    // nothing when the address could not be opened.
    std::optional<QByteArray> downloadHead(const QString& address);
    void download(const QString& targetPath, const QString& address);
    bool binaryDownload(const QString& targetPath, const QString& address);

    // Collection. A reload and an import are refused while a run holds the
    // collection (see CollectionServicesHold).
    void refresh();
    bool exportFile(const QString& sourcePath, const QString& targetPath);
    // The search result list as a UTF-16 record file; false (and no file)
    // when no search has been made since the collection was loaded.
    bool exportSearchResults(const QString& targetPath);
    void importRecordFile(const QString& path);

    // Codes: the normalised code (host-owned until the worker returns) or null.
    const char* checkCode(CodeCheck check, const QString& code);
    void acquireCodes(const QString& path);

    // Other
    bool writePluginList(const QString& path);
    void eucToSjis(const QString& path);
    void shopEndMessage(const QString& text);

    // Wait window
    void openWaitWindow(const QString& caption);
    bool showWaitProgress(qint64 current, qint64 maximum);
    void closeWaitWindow();

private:
    PluginWindow& window();
    // After a failed connection: the code the last check took off the bulk
    // list goes back to its end.
    void putPendingCodeBack();
    // True (after telling the user once per run) while a run holds the
    // collection.
    bool refusedDuringRun(const QString& service);

    mutable QMutex mutex_;
    ProxySet proxy_;
    PluginRegistry registry_;
    PluginWindow* window_ = nullptr;
    PluginWindow noWindow_;
};

// The services of the running program.
PluginServices& pluginServices();

}  // namespace quillery
