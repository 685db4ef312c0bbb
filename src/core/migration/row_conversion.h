#pragma once
// One row of a delimited file made into the fields of a volume, by the
// column mapping: every value in this program's form (import_values.h),
// several authors spread over Author1, Author2 and the other authors, dates
// into their three items. What could not be taken as it was is kept in the
// memo and told in the row's notes; nothing is dropped unsaid.

#include "collection/item_numbers.h"
#include "exchange/import_rules.h"
#include "migration/column_mapping.h"
#include "migration/delimited_reader.h"

#include <QString>
#include <QStringList>
#include <array>

namespace quillery {

struct ConvertedRow {
    int line = 0;
    std::array<QString, kLastItem + 1> fields;  // by item number; 41 unused here
    QString folder;        // the user-category folder the first tag names; empty for none
    QStringList notes;     // for the report, one sentence each
    bool hasContent = false;  // a title or a code was found
};

// The row's fields by the mapping; then completed as every imported volume
// is (ImportRules: single-volume marker, classification names, entry
// defaults).
ConvertedRow convertRow(const DelimitedRow& row, const ColumnMapping& mapping, const QStringList& header,
                        const ImportRules& rules);

}  // namespace quillery
