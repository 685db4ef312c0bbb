#pragma once
// The collections the suite measures on, one data folder per size, and what
// every measurement needs around the core: a message sink that remembers
// failures, a host without views, a private copy of the file to change.

#include "app/app_host.h"
#include "app/user_messages.h"

#include <QString>
#include <QStringList>

namespace quillery::bench {

struct DataSet {
    int volumes = 0;
    QString folder;    // the generated data folder, never changed by a measurement
    QString baseData;  // folder/BaseData.dat
    qint64 fileBytes = 0;

    // A scratch folder of this size for files the measurements write.
    QString workFolder() const;
    // A fresh copy of BaseData.dat in the work folder, for measurements that
    // change the collection; empty when it cannot be made.
    QString freshCopy() const;
    // A fresh copy of the data folder as the generator wrote it (collection
    // and category files) in the work folder, under `name`; empty when it
    // cannot be made.
    QString freshDataFolder(const QString& name) const;
};

// Generates the data folder of `volumes` volumes under `root` unless it is
// already there (same size and seed), and describes it.
DataSet prepareDataSet(const QString& root, int volumes, QString* error);

// Messages are not shown during a run; the first error ends the measurement.
class QuietMessages : public UserMessages {
public:
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    QStringList errors;
};

// The resident set size and its high-water mark of this process, in bytes.
struct MemoryUse {
    qint64 resident = 0;
    qint64 peak = 0;
};
MemoryUse currentMemoryUse();
// Returns freed heap to the system and restarts the high-water mark at the
// current resident size, so that the next peak belongs to what follows.
void restartPeakMemory();

}  // namespace quillery::bench
