#pragma once
// What the pocket catalogue's search looks in, made once per load: for each
// volume its title, reading, authors, their readings and its series,
// upper-cased as the search compares them (search/search_text.h) and kept
// apart by a character no one types, all volumes one after the other in one
// text. A search then scans one text for its first word instead of
// upper-casing every volume again, which keeps it within its time at a
// million volumes (about 80 characters a volume).

#include "collection/record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quillery {

class PocketSearchText {
public:
    PocketSearchText() = default;
    explicit PocketSearchText(const RecordTable& table);

    // The volumes whose fields hold every word (upper-cased, no blanks), in
    // collection order: all of them are counted in *total, the first
    // `limit` returned.
    std::vector<int> volumesWithAllWords(const QStringList& words, int limit, qsizetype* total) const;

private:
    int volumeAt(qsizetype position, int from) const;

    QString m_text;
    std::vector<qsizetype> m_starts;  // where each volume's text starts; one more: the end
};

}  // namespace quillery
