#pragma once
// The candidate rows of a lookup for a volume that already exists: the 33
// fetchable entry items (entry item indices 0..32), each with the value the
// lookup fetched and whether the user ticked it, and how the ticked values
// are written back into the form. A date row's value is "Y/M/D"; "//" is an
// empty date.

#include "collection/item_names.h"
#include "collection/record.h"
#include "entry/entry_items.h"
#include "entry/fetched_fill.h"

#include <QString>
#include <array>

namespace quillery {

struct CandidateRow {
    bool ticked = true;
    QString value;
};

using CandidateRows = std::array<CandidateRow, kFetchableEntryItems>;

bool isDateCandidateRow(int row);
// The rows' captions: the display names of their items.
QStringList candidateRowCaptions(const ItemNames& names);
bool isEmptyCandidateValue(const QString& value);

// The row's value in `fields` (a form or a record's fields).
QString candidateValue(const VolumeFields& fields, int row);
QString candidateValue(const TBase& record, int row);

// Fresh rows: empty values, ticked as the fill permissions say.
CandidateRows newCandidateRows(const std::array<bool, kFetchableEntryItems>& permissions);

// Rows still empty take their value from `found`; rows with a value keep it,
// so earlier plug-ins win.
void takeCandidateValues(CandidateRows& rows, const TBase& found);

// Writes the ticked rows into `form`: filling blanks only (`overwrite`
// false: a field, or a date as a whole, that holds anything is kept) or
// overwriting with every non-empty value (`overwrite` true). A date is
// written part by part, and an empty part never replaces what is there.
void mergeCandidates(VolumeFields& form, const CandidateRows& rows, bool overwrite);

// True when every entry item the fill permissions allow holds a value (a
// date when any of its parts does): a lookup can then stop asking.
bool permittedFieldsFilled(const VolumeFields& fields, const std::array<bool, kFetchableEntryItems>& permissions);
// The same for candidate rows: every ticked row has a value.
bool tickedRowsFilled(const CandidateRows& rows);

}  // namespace quillery
