#pragma once
// What the host services ask of the program's window: the bulk code list,
// the wait window, a message, a reload, an import. The desktop program
// answers on its window's thread (a call from a lookup thread waits there
// until the window has done it); the command-line tool has no window and
// keeps the defaults, which do nothing; tests record the calls.

#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quillery {

class PluginWindow {
public:
    virtual ~PluginWindow() = default;

    // The main load sequence (plug-ins included).
    virtual void reload() {}
    // The volumes of the search result list, in the list's order; nothing
    // when no search has been made since the collection was loaded.
    virtual std::optional<RecordTable> searchResultRecords() { return std::nullopt; }
    // The import of a record file in the current format.
    virtual void importRecordFile(const QString& /*path*/) {}

    // Deletes the first line of the bulk code list equal to `code` (letter
    // case ignored) and shows the bulk progress; false when no line matched.
    virtual bool takeBulkCode(const QString& /*code*/) { return false; }
    // Appends lines to the end of the bulk code list.
    virtual void appendBulkCodes(const QStringList& /*codes*/) {}
    virtual void showBulkPage() {}

    virtual void warning(const QString& /*text*/) {}

    virtual void openWaitWindow(const QString& /*caption*/) {}
    // False when there is no wait window.
    virtual bool showWaitProgress(qint64 /*current*/, qint64 /*maximum*/) { return false; }
    virtual void closeWaitWindow() {}
    // Lets pending events of the window run (a no-op off its thread).
    virtual void letEventsRun() {}
};

}  // namespace quillery
