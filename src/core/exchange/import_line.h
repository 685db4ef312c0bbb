#pragma once
// Turns one line of an import file into a collection line: the current
// format completed and cleaned, or a line of the first release's layout
// ("Ver1") moved into the current columns.

#include "exchange/import_rules.h"

#include <QStringList>
#include <QStringView>
#include <optional>

namespace quillery {

// The fields of a collection line, field k holding item k + 1.
using ImportFields = QStringList;

// A current-format line: an empty Volume takes the single-volume marker, an
// empty Kind and Size take the names of the classification code, empty
// purchase, tax and read states take the entry defaults, the user category
// is emptied, one-character months and days get a leading "0", and every
// field is cleaned (cleanImportFields). Nothing for a line of fewer fields
// than a collection line needs. *sizeFromClassification, when given, tells
// whether Size was empty and took the classification code's form name.
std::optional<ImportFields> normaliseCurrentLine(QStringView line, const ImportRules& rules,
                                                 bool* sizeFromClassification = nullptr);

// A Ver1 line: 18 fields or more is the long layout (which must then reach
// field 36), fewer the short one (which must reach field 16). Nothing for a
// line too short for its layout. The result is cleaned as well.
std::optional<ImportFields> convertVer1Line(QStringView line, const ImportRules& rules);

// ASCII double quotes and commas become "”" and "，"; blanks and control
// characters are trimmed from both ends of every field.
void cleanImportFields(ImportFields& fields);

// The fields joined as a collection line.
QString joinImportFields(const ImportFields& fields);

}  // namespace quillery
