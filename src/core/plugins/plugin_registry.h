#pragma once
// The plug-in registry: the shared objects of the plug-in folder, each
// described by its funcGetInfo, and the one routine through which the
// program runs a plug-in's worker. A plug-in is opened for every call and
// closed right after, so it keeps nothing between calls.

#include "app/user_messages.h"

#include <QList>
#include <QString>

namespace quillery {

// One plug-in as it described itself.
struct TDLLSet {
    int DLLNO = 0;
    QString FilePath;  // the file name in the plug-in folder, no folder part
    QString FuncName;  // the worker export
    QString ShowName;  // display name
    QString Author;
    QString Version;
    QString Start;     // the kind, "0" to "4"
    bool MK = false;   // registered
};

// The kinds, compared as exact text.
bool runsAtEveryLoad(const TDLLSet& plugin);  // "1" and "2"
bool isMenuCommand(const TDLLSet& plugin);    // "0" and "2"

// Entries 1..count() are the registered plug-ins in file-name order. Entry 0
// is reserved for the host's own description (see the plug-in list service).
class PluginRegistry {
public:
    PluginRegistry() { clear(); }
    void clear() { entries_ = {TDLLSet{}}; }
    int count() const { return int(entries_.size()) - 1; }
    const TDLLSet& entry(int i) const { return entries_.at(i); }
    TDLLSet& entry(int i) { return entries_[i]; }
    // Appends a description as entry count() + 1, numbering it.
    const TDLLSet& append(TDLLSet plugin);

private:
    QList<TDLLSet> entries_;
};

// What every worker call is handed besides its argument.
struct PluginCallContext {
    QString dataFolder;    // with its trailing "/"
    QString exchangeFile;  // temp/Temp.dat
};

// The three failures of a plug-in call, each followed by the file and the
// reason when shown.
inline constexpr char16_t kPluginMissing[] = u"DLLがありません。";
inline constexpr char16_t kPluginInfoMissing[] = u"関数情報を取得できません。";
inline constexpr char16_t kWorkerMissing[] = u"関数がありません。";

// Describes folder + fileName through its funcGetInfo and appends it to the
// registry. False after an error message when the file cannot be opened or
// has no funcGetInfo.
bool RegisterPlugin(PluginRegistry& registry, const QString& folder, const QString& fileName, UserMessages& messages);

// Rebuilds the registry from the "*.so" files of `folder` (a missing folder
// gives an empty registry) and runs each start-up plug-in right after it
// registered, with an empty argument.
void ScanPlugins(PluginRegistry& registry, const QString& folder, const PluginCallContext& context,
                 UserMessages& messages);

// Rebuilds the registry as ScanPlugins does, without running any plug-in:
// what a listing of the installed plug-ins needs.
void DescribePlugins(PluginRegistry& registry, const QString& folder, UserMessages& messages);

// Opens the plug-in, calls its worker `workerName` with the data folder, the
// exchange file and `argument`, and closes it again. False after an error
// message when the plug-in cannot be opened or has no such worker. Runs on
// the calling thread; texts the host services returned to the worker are
// released when it returns.
bool RunPluginWorker(const QString& pluginPath, const QString& workerName, const QString& argument,
                     const PluginCallContext& context, UserMessages& messages);

}  // namespace quillery
