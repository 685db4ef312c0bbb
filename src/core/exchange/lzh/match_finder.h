#pragma once
// Finds earlier occurrences of the bytes at a position within the sliding
// window, through hash chains over three-byte prefixes.

#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

namespace quillery {

struct Match {
    int length = 0;    // 0 when nothing of at least kMinMatch bytes was found
    int distance = 0;  // 1 = the byte just before
};

class MatchFinder {
public:
    static constexpr int kMinMatch = 3;

    // `data` must outlive the finder. Matches reach back at most
    // `maxDistance` bytes (below 8192) and are at most `maxLength` long.
    MatchFinder(QByteArrayView data, int maxDistance, int maxLength);

    // The longest match for the bytes at `pos`, among positions inserted so far.
    Match longestAt(qsizetype pos) const;
    // Makes `pos` findable by later positions; call for every position in order.
    void insert(qsizetype pos);

private:
    quint32 hashAt(qsizetype pos) const;

    QByteArrayView m_data;
    int m_maxDistance;
    int m_maxLength;
    std::vector<qint64> m_head;  // newest position per hash, or -1
    std::vector<qint64> m_prev;  // previous position with the same hash, by pos & mask
};

}  // namespace quillery
