#include "exchange/lzh/lh5_encoder.h"

#include "exchange/lzh/bit_writer.h"
#include "exchange/lzh/lh5_block_writer.h"
#include "exchange/lzh/match_finder.h"

#include <vector>

namespace quillery {
namespace {

// Positions reach back 8191 bytes: the 8 KiB dictionary of the method.
constexpr int kMaxDistance = 8191;
constexpr size_t kBlockTokens = 16384;
// A block's symbol count is 16 bits wide, and the last two blocks may be
// written as one.
static_assert(2 * kBlockTokens <= 0xFFFF);
// libarchive, which reads these archives back in a restore, refills its bit
// cache only while eight more bytes are left, and without a full cache it
// takes the code tables at the start of a block for cut off ("Bad lzh
// data"). Tables followed by at least this many bits of symbols are always
// read with a full cache.
constexpr qint64 kMinLastBlockSymbolBits = 64;
// A match this long is taken at once, without looking one byte further.
constexpr int kGoodEnoughMatch = 32;

class Lh5Encoder {
public:
    Lh5Encoder(QByteArrayView input, const Lh5Progress& progress)
        : m_input(input), m_progress(progress), m_finder(input, kMaxDistance, kLh5MaxMatch)
    {
        m_block.reserve(kBlockTokens);
    }

    Lh5Result run()
    {
        qsizetype pos = 0;
        Match current = m_finder.longestAt(0);
        while (pos < m_input.size()) {
            // A full block is written only once another symbol follows, so
            // the last block is still in hand when the input ends.
            if (m_block.size() == kBlockTokens && !flushBlock(pos))
                return {m_outcome, {}};
            m_finder.insert(pos);
            Match next;
            if (current.length >= kLh5MinMatch && current.length < kGoodEnoughMatch)
                next = m_finder.longestAt(pos + 1);
            if (current.length < kLh5MinMatch || next.length > current.length) {
                addToken({quint8(m_input[pos]), 0});
                ++pos;
                current = next.length > 0 ? next : m_finder.longestAt(pos);
            } else {
                addToken({quint16(256 + current.length - kLh5MinMatch), quint16(current.distance)});
                for (qsizetype i = pos + 1; i < pos + current.length; ++i)
                    m_finder.insert(i);
                pos += current.length;
                current = m_finder.longestAt(pos);
            }
        }
        if (!writeLastBlock())
            return {Lh5Outcome::NotSmaller, {}};
        QByteArray bytes = m_out.takeBytes();
        if (bytes.size() >= m_input.size())
            return {Lh5Outcome::NotSmaller, {}};
        return {Lh5Outcome::Compressed, bytes};
    }

private:
    void addToken(Lh5Token token) { m_block.push_back(token); }

    bool flushBlock(qsizetype pos)
    {
        m_beforePrevious = m_out.mark();
        writeLh5Block(m_out, m_block);
        m_previous.swap(m_block);
        m_block.clear();
        if (m_out.byteCount() >= m_input.size()) {
            m_outcome = Lh5Outcome::NotSmaller;
            return false;
        }
        if (m_progress && !m_progress(pos)) {
            m_outcome = Lh5Outcome::Stopped;
            return false;
        }
        return true;
    }

    // A last block with too few bits of symbols is joined to the one before
    // it; a stream that is all one such block is not packed.
    bool writeLastBlock()
    {
        if (writeLh5Block(m_out, m_block) >= kMinLastBlockSymbolBits)
            return true;
        if (m_previous.empty())
            return false;
        m_out.rollBack(m_beforePrevious);
        m_previous.insert(m_previous.end(), m_block.begin(), m_block.end());
        return writeLh5Block(m_out, m_previous) >= kMinLastBlockSymbolBits;
    }

    QByteArrayView m_input;
    const Lh5Progress& m_progress;
    MatchFinder m_finder;
    BitWriter m_out;
    std::vector<Lh5Token> m_block;
    std::vector<Lh5Token> m_previous;
    BitWriter::Mark m_beforePrevious;
    Lh5Outcome m_outcome = Lh5Outcome::NotSmaller;
};

}  // namespace

Lh5Result compressLh5(QByteArrayView input, const Lh5Progress& progress)
{
    if (input.isEmpty())
        return {Lh5Outcome::NotSmaller, {}};
    return Lh5Encoder(input, progress).run();
}

}  // namespace quillery
