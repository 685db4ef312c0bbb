#pragma once
// Which item each column of a delimited file goes to. A target is an item
// number (1..68, the date items by their year item) or one of the special
// targets below; 0 leaves the column out. Some items take their values in
// this program's form on the way (row_conversion.h): the ISBN is checked,
// dates are read in every usual form, the read state becomes 既読/未読, the
// user category (41) files the volume into a folder named by the first tag.
//
// Headers are matched by name, ignoring case, blanks and width, in Japanese
// and English, and against the data folder's item names; presets fix the
// columns of well-known exports, and a user's mapping is kept by header name.

#include "collection/item_names.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillery {

namespace ImportTarget {
enum : int {
    Skip = 0,
    Authors = -1,       // several authors: Author1, Author2, the others
    OtherAuthors = -2,  // further authors, after those of Authors
};
}  // namespace ImportTarget

// One target per column of the header.
using ColumnMapping = QList<int>;

// A mapping kept by the header text of each column (what a saved mapping and
// a mapping file hold). Headers are compared by headerKey().
using NamedColumns = QList<std::pair<QString, int>>;

// The header as matching sees it: width folded (NFKC), case folded, blanks
// removed.
QString headerKey(QStringView header);

// The target a header names; Skip when none.
int targetOfHeader(const QString& header, const ItemNames& names);
ColumnMapping guessMapping(const QStringList& header, const ItemNames& names);

// The targets the import window offers, in order, and their captions.
QList<int> offeredTargets();
QString targetCaption(int target, const ItemNames& names);
bool isValidTarget(int target);

// A target as a mapping file writes it ("skip", "authors", "other-authors"
// or the item number) and back.
QString targetId(int target);
std::optional<int> targetFromId(const QString& id);

struct MappingPreset {
    QString name;     // for the command line: "goodreads", "librize"
    QString caption;  // for the window
    NamedColumns columns;
};
const QList<MappingPreset>& builtInPresets();
const MappingPreset* findPreset(const QString& name);

// Columns the named mapping knows take its target; the others are guessed.
ColumnMapping applyNamedColumns(const QStringList& header, const NamedColumns& named, const ItemNames& names);
NamedColumns namedColumnsOf(const QStringList& header, const ColumnMapping& mapping);

}  // namespace quillery
