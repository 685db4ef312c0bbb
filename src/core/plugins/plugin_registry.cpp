#include "plugins/plugin_registry.h"

#include "io/text_codec.h"
#include "plugins/returned_texts.h"
#include "settings/program_paths.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <dlfcn.h>

#include "quillery/plugin.h"

namespace quillery {
namespace {

// A plug-in opened for one call; closed when this goes out of scope, also on
// every failure path.
class OpenedPlugin {
public:
    explicit OpenedPlugin(const QString& path)
        // RTLD_NOW: a plug-in asking for a host service the executable does
        // not have fails here, with a reason, instead of in the middle of a run.
        : handle_(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_)
            reason_ = QString::fromLocal8Bit(dlerror());
    }
    ~OpenedPlugin()
    {
        if (handle_)
            dlclose(handle_);
    }
    OpenedPlugin(const OpenedPlugin&) = delete;
    OpenedPlugin& operator=(const OpenedPlugin&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const QString& reason() const { return reason_; }
    void* symbol(const QByteArray& name) const { return dlsym(handle_, name.constData()); }

private:
    void* handle_;
    QString reason_;
};

void reportFailure(UserMessages& messages, const char16_t* text, const QString& path, const QString& reason)
{
    messages.error(QString::fromUtf16(text) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path)
                   + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
}

// A description buffer up to its NUL; the host keeps one spare byte zero, so
// a plug-in that fills all of `size` cannot run past the end.
QByteArray bufferText(const std::array<char, QUILLERY_INFO_BUFFER_SIZE + 1>& buffer)
{
    return QByteArray(buffer.data(), qsizetype(qstrnlen(buffer.data(), QUILLERY_INFO_BUFFER_SIZE)));
}

}  // namespace

bool runsAtEveryLoad(const TDLLSet& plugin)
{
    return plugin.Start == u"1" || plugin.Start == u"2";
}

bool isMenuCommand(const TDLLSet& plugin)
{
    return plugin.Start == u"0" || plugin.Start == u"2";
}

const TDLLSet& PluginRegistry::append(TDLLSet plugin)
{
    plugin.DLLNO = int(entries_.size());
    entries_.append(std::move(plugin));
    return entries_.last();
}

bool RegisterPlugin(PluginRegistry& registry, const QString& folder, const QString& fileName, UserMessages& messages)
{
    const QString path = QDir(folder).filePath(fileName);
    const OpenedPlugin plugin(path);
    if (!plugin.isOpen()) {
        reportFailure(messages, kPluginMissing, path, QStringLiteral("共有ライブラリとして読み込めません: ") + plugin.reason());
        return false;
    }
    auto getInfo = reinterpret_cast<QuilleryGetInfoFunc>(plugin.symbol("funcGetInfo"));
    if (!getInfo) {
        reportFailure(messages, kPluginInfoMissing, path, QStringLiteral("funcGetInfo がありません。"));
        return false;
    }
    std::array<std::array<char, QUILLERY_INFO_BUFFER_SIZE + 1>, 6> buffers{};
    getInfo(buffers[0].data(), buffers[1].data(), buffers[2].data(), buffers[3].data(), buffers[4].data(),
            buffers[5].data(), QUILLERY_INFO_BUFFER_SIZE);
    TDLLSet entry;
    entry.FilePath = fileName;
    entry.FuncName = QString::fromUtf8(bufferText(buffers[1]));
    // Display names of old plug-ins come in CP932; decodeText keeps UTF-8.
    entry.ShowName = decodeText(bufferText(buffers[2]));
    entry.Author = QString::fromUtf8(bufferText(buffers[3]));
    entry.Version = QString::fromUtf8(bufferText(buffers[4]));
    entry.Start = QString::fromUtf8(bufferText(buffers[5]));
    entry.MK = true;
    registry.append(std::move(entry));
    return true;
}

namespace {

// The plug-in files of a folder by name, as the listing of the system the
// plug-in folder comes from returned them, so the menu keeps its order from
// run to run. A missing folder has none.
QStringList pluginFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

void ScanPlugins(PluginRegistry& registry, const QString& folder, const PluginCallContext& context,
                 UserMessages& messages)
{
    registry.clear();
    for (const QString& file : pluginFiles(folder)) {
        if (!RegisterPlugin(registry, folder, file, messages))
            continue;
        const TDLLSet added = registry.entry(registry.count());
        if (runsAtEveryLoad(added))
            RunPluginWorker(QDir(folder).filePath(added.FilePath), added.FuncName, QString(), context, messages);
    }
}

void DescribePlugins(PluginRegistry& registry, const QString& folder, UserMessages& messages)
{
    registry.clear();
    for (const QString& file : pluginFiles(folder))
        RegisterPlugin(registry, folder, file, messages);
}

bool RunPluginWorker(const QString& pluginPath, const QString& workerName, const QString& argument,
                     const PluginCallContext& context, UserMessages& messages)
{
    const OpenedPlugin plugin(pluginPath);
    if (!plugin.isOpen()) {
        reportFailure(messages, kPluginMissing, pluginPath, QStringLiteral("共有ライブラリとして読み込めません: ") + plugin.reason());
        return false;
    }
    auto worker = reinterpret_cast<QuilleryWorkerFunc>(plugin.symbol(workerName.toUtf8()));
    if (!worker) {
        reportFailure(messages, kWorkerMissing, pluginPath, QStringLiteral("関数名: ") + workerName);
        return false;
    }
    const QByteArray folder = QFile::encodeName(withTrailingSlash(context.dataFolder));
    const QByteArray exchange = QFile::encodeName(context.exchangeFile);
    const QByteArray arg = argument.toUtf8();
    {
        // Texts handed to the worker by the code checks live until it returns.
        const ReturnedTextScope returned;
        worker(folder.constData(), exchange.constData(), arg.constData());
    }
    return true;
}

}  // namespace quillery
