#pragma once
// One volume record as one collection line, and back.

#include "collection/record.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace quillery {

// The entry defaults a candidate fetched by a plug-in takes while the
// collection is bound to the exchange file.
struct EntryDefaults {
    QString purchase = QStringLiteral("購入");  // PurachaseSet
    QString tax = QStringLiteral("0");          // TaxSet
    QString read = QStringLiteral("既読");      // ReadSet
    bool dateOut = false;                      // DateOutSet: user date 4 := today
    QDate today = QDate::currentDate();
};

// Fills `record` from `line`. Sets BRNO = recordNumber and Count = 0. A UKNO
// that is empty or "-----" becomes "0". With `defaults`, the purchase state,
// both tax settings, the read state and (when on) user date 4 are overridden.
// Returns false for a line of fewer than 68 fields; `record` is then
// unspecified.
bool ParseRecordLine(int recordNumber, TBase& record, QStringView line, const EntryDefaults* defaults = nullptr);

// The same for the line at block[begin, begin + length), without defaults:
// the record's texts are laid out over the line itself, inside the block
// (see TBase::assignColumnsInBlock), so the line is gone afterwards. On false
// (too few fields) the line is as it was.
bool ParseRecordLineInBlock(int recordNumber, TBase& record, const QString& block, char16_t* writable,
                            qsizetype begin, qsizetype length);

struct RecordLineOptions {
    // The entry form trims blanks and control characters from every field.
    bool trimFields = false;
};

// The collection line of a record: 71 fields in column order, CR LF in the
// multi-line fields as "$$", ASCII double quotes and commas replaced by "”"
// and "，", fields with blanks quoted.
QString recordLine(const TBase& record, RecordLineOptions options = {});
// The same, appended to `out` (no line end).
void appendRecordLine(QString& out, const TBase& record, RecordLineOptions options = {});

// The same for field texts given by item number (items 1..68; missing ones
// empty): what the entry form and the command line build a new volume from.
QString recordLineFromFields(const std::array<QString, kLastItem + 1>& fields, RecordLineOptions options = {});

// True when the line reads back as a record (enough fields, no line break).
bool isStorableRecordLine(QStringView line);

}  // namespace quillery
