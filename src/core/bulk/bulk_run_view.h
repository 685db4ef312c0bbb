#pragma once
// What a bulk run shows while it works: the plug-in at work, the progress,
// and the codes it found. The desktop program shows them on the bulk
// registration page from the run's thread (each call waits until the page
// has done it); tests record them.

#include <QString>
#include <QStringList>

namespace quillery {

class BulkRunView {
public:
    virtual ~BulkRunView() = default;
    // "  【" + name + "】 にて検索" on the page; an empty name clears it.
    virtual void showPlugin(const QString& name) = 0;
    // The page's progress bar and count, by the wait window's rule.
    virtual void showProgress(int current, int maximum) = 0;
    // Codes found by a code fetch, appended to the bulk code list.
    virtual void appendCodes(const QStringList& codes) = 0;
};

}  // namespace quillery
