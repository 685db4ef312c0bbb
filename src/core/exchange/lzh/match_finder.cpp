#include "exchange/lzh/match_finder.h"

#include <algorithm>

namespace quillery {
namespace {

constexpr int kHashBits = 15;
constexpr int kWindowSize = 8192;
constexpr int kWindowMask = kWindowSize - 1;
// How many earlier candidates one search looks at: deeper finds slightly
// longer matches, shallower is faster; this keeps a 50 MB file well under
// a few seconds.
constexpr int kMaxChainSteps = 48;

}  // namespace

MatchFinder::MatchFinder(QByteArrayView data, int maxDistance, int maxLength)
    : m_data(data)
    , m_maxDistance(std::min(maxDistance, kWindowSize - 1))
    , m_maxLength(maxLength)
    , m_head(size_t(1) << kHashBits, -1)
    , m_prev(kWindowSize, -1)
{
}

quint32 MatchFinder::hashAt(qsizetype pos) const
{
    const auto* p = reinterpret_cast<const quint8*>(m_data.data()) + pos;
    const quint32 key = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16);
    return (key * 2654435761u) >> (32 - kHashBits);
}

void MatchFinder::insert(qsizetype pos)
{
    if (pos + kMinMatch > m_data.size())
        return;
    const quint32 h = hashAt(pos);
    m_prev[pos & kWindowMask] = m_head[h];
    m_head[h] = pos;
}

Match MatchFinder::longestAt(qsizetype pos) const
{
    Match best;
    const qsizetype available = m_data.size() - pos;
    if (available < kMinMatch)
        return best;
    const int limit = int(std::min<qsizetype>(m_maxLength, available));
    const char* here = m_data.data() + pos;

    qint64 candidate = m_head[hashAt(pos)];
    for (int steps = 0; candidate >= 0 && steps < kMaxChainSteps; ++steps) {
        const qint64 distance = pos - candidate;
        if (distance > m_maxDistance)
            break;
        const char* there = m_data.data() + candidate;
        // A candidate can only win when it also matches at the current best length.
        if (there[best.length] == here[best.length] && there[0] == here[0]) {
            int len = 0;
            while (len < limit && there[len] == here[len])
                ++len;
            if (len > best.length && len >= kMinMatch) {
                best = {len, int(distance)};
                if (len == limit)
                    break;
            }
        }
        candidate = m_prev[candidate & kWindowMask];
    }
    return best;
}

}  // namespace quillery
