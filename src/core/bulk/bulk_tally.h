#pragma once
// What a bulk run came to, code by code: found, not found, not valid, and
// failed by cause. A run over hundreds of codes reports once, at its end,
// instead of once per code; the codes that need another run are named.

#include "plugins/lookup_outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillery {

struct FailedCodes {
    NetworkFailure failure;  // the first of its kind, for its detail
    QStringList codes;
};

struct BulkTally {
    QStringList found;
    QStringList notFound;
    QStringList invalid;
    QList<FailedCodes> failed;  // by cause (failureCauseText), in the order met

    void add(const QString& code, const CodeVerdict& verdict);
    QStringList failedCodes() const;
};

// The bulk code list after a run: a code that is not valid leaves it (it
// was reported), a code that failed is in it (once) for another run.
QStringList codesLeftAfterRun(const QStringList& listLines, const BulkTally& tally);

// The codes of `left` that did not fail: those no plug-in handled.
QStringList unhandledCodes(const QStringList& left, const BulkTally& tally);

// One line for the page: the counts, and whether another 検索 goes on.
QString bulkSummaryLine(const BulkTally& tally, int unhandled);

// Every outcome with its codes, one heading per outcome, for the summary box.
QString bulkSummaryText(const BulkTally& tally, const QStringList& unhandled);

}  // namespace quillery
