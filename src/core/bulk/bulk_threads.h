#pragma once
// The two threads of bulk registration: TDLISBMSearch fetches codes,
// TDLISBNLump looks the bulk code list up through the PackageSearch
// plug-in. Each runs its loop and the plug-in workers; messages and the
// page are reached on the window's thread, the thread waiting (see
// BulkRunView and WindowThreadMessages). The window's thread never waits for
// them: delete them with deleteLater once they finished.

#include "app/user_messages.h"
#include "bulk/bulk_lookup.h"
#include "bulk/code_fetch.h"

#include <QPointer>
#include <QThread>
#include <atomic>

namespace quillery {

class TDLISBMSearch : public QThread {
public:
    // `view` and `messages` are used on the thread of `context` only.
    TDLISBMSearch(CodeFetchRequest request, CodeFetchPlugin plugin, PluginCallContext context, BulkRunView& view,
                  UserMessages& messages, QObject* windowContext);

    std::atomic<qint32> NowCount{0};
    std::atomic<qint32> MaxCount{0};
    std::atomic<bool> Chk{false};  // a worker call took place
    CodeFetchOutcome outcome;      // read once the thread finished

protected:
    void run() override;

private:
    CodeFetchRequest request_;
    CodeFetchPlugin plugin_;
    PluginCallContext context_;
    BulkRunView& view_;
    UserMessages& messages_;
    QPointer<QObject> window_;
};

class TDLISBNLump : public QThread {
public:
    // `keptLines`: the volumes of an earlier run still shown (see runBulkLookup).
    TDLISBNLump(QStringList codes, BulkLookupPlugin plugin, PluginCallContext context, BulkRunView& view,
                UserMessages& messages, QObject* windowContext, QStringList keptLines = {});

    BulkLookupOutcome outcome;  // read once the thread finished

protected:
    void run() override;

private:
    QStringList codes_;
    QStringList keptLines_;
    BulkLookupPlugin plugin_;
    PluginCallContext context_;
    BulkRunView& view_;
    UserMessages& messages_;
    QPointer<QObject> window_;
};

}  // namespace quillery
