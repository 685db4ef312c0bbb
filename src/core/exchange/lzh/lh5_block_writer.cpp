/*
 * Writes one -lh5- block. writeLh5Block counts the literal/length codes and the position codes of
 * the tokens and builds a Huffman table for each. It writes the 16-bit token count, the literal
 * table (coded through a 19-symbol code-length table), the position table, and then each token. A
 * table with fewer than two used symbols is written as a zero count plus its one symbol, and
 * writeSymbol then puts nothing for it, because its length is 0.
 */
#include "exchange/lzh/lh5_block_writer.h"

#include "exchange/lzh/huffman_code.h"

#include <bit>

namespace quillery {
namespace {

constexpr int kMaxCodeLength = 16;
// The code-length code that carries the literal/length table.
constexpr int kLengthCodeCount = 19;
constexpr int kLengthCodeCountBits = 5;
// Nine bits hold counts up to 511, enough for the 510 literal/length codes; five bits cover 19 and
// four bits cover 14.
constexpr int kLiteralCountBits = 9;
// Position codes: 0 for distance 1, otherwise the bit length of distance-1.
constexpr int kPositionCodeCount = 14;
constexpr int kPositionCountBits = 4;

struct Table {
    std::vector<quint32> frequencies;
    std::vector<quint8> lengths;
    std::vector<quint16> codes;

    // Lengths and codes stay empty until build() fills them from the frequencies.
    explicit Table(int size) : frequencies(size, 0) {}

    void build()
    {
        lengths = huffmanCodeLengths(frequencies, kMaxCodeLength);
        codes = canonicalCodes(lengths);
    }
    bool hasCode() const
    {
        for (const quint8 len : lengths)
            if (len > 0)
                return true;
        return false;
    }
    // Without a code, a table names its one symbol (or 0 when none is used).
    int onlySymbol() const
    {
        for (int s = 0; s < int(frequencies.size()); ++s)
            if (frequencies[s] > 0)
                return s;
        return 0;
    }
    // Trailing zero lengths are not written; for lengths {2,0,1,0,0} the count is 3.
    int usedLengthCount() const
    {
        int n = int(lengths.size());
        while (n > 0 && lengths[n - 1] == 0)
            --n;
        return n;
    }
    // A length-0 symbol puts nothing, since put() masks its value to zero bits.
    void writeSymbol(BitWriter& out, int symbol) const { out.put(codes[symbol], lengths[symbol]); }
};

// Distance 1 gives 0, distance 2 gives 1, and distance 6 (offset 5, binary 101) gives 3; the
// largest distance, 8191, gives 13.
int positionCode(int distance)
{
    const auto offset = static_cast<quint32>(distance - 1);
    return offset == 0 ? 0 : int(std::bit_width(offset));
}

// One step of the literal/length table's own encoding: a code-length code
// and the extra bits that follow it (zero runs carry their run length).
struct LengthStep {
    int symbol;
    quint32 extra = 0;
    int extraBits = 0;
};

// Non-zero lengths map to symbols 3..18. Zero runs of 1 or 2 are written as that many symbol 0s,
// runs of 3..18 as symbol 1 plus 4 bits of run-3, and longer runs as symbol 2 plus 9 bits of
// run-20 (a run of 25 is {2, 5, 9}). The most zeros possible, 510, still fit in 9 bits.
std::vector<LengthStep> literalLengthSteps(const std::vector<quint8>& lengths, int count)
{
    std::vector<LengthStep> steps;
    for (int i = 0; i < count;) {
        if (lengths[i] != 0) {
            steps.push_back({lengths[i] + 2});
            ++i;
            continue;
        }
        int run = 0;
        while (i + run < count && lengths[i + run] == 0)
            ++run;
        i += run;
        if (run <= 2) {
            steps.insert(steps.end(), run, LengthStep{0});
        } else if (run <= 18) {
            steps.push_back({1, quint32(run - 3), 4});
        } else if (run == 19) {
            steps.push_back({0});
            steps.push_back({1, 15, 4});
        } else {
            steps.push_back({2, quint32(run - 20), 9});
        }
    }
    return steps;
}

// Lengths 0..6 take three bits; 7 and above are 111 followed by one 1 bit
// per step above 7 and a closing 0.
void writeSmallLength(BitWriter& out, int length)
{
    // Example: length 9 is written as 111, then 1, 1, 0.
    if (length < 7) {
        out.put(length, 3);
        return;
    }
    out.put(7, 3);
    for (int i = 7; i < length; ++i)
        out.put(1, 1);
    out.put(0, 1);
}

// The code-length and position tables. After the third length the
// code-length table says in two bits how many zero lengths follow.
void writeSmallTable(BitWriter& out, const Table& table, int countBits, bool zeroRunAfterThird)
{
    // With no code, a zero count is followed by the one symbol in the same width.
    if (!table.hasCode()) {
        out.put(0, countBits);
        out.put(table.onlySymbol(), countBits);
        return;
    }
    const int count = table.usedLengthCount();
    out.put(count, countBits);
    for (int i = 0; i < count;) {
        writeSmallLength(out, table.lengths[i]);
        ++i;
        // Only after index 2 a two-bit count of the zero lengths that follow (0..3) is written and
        // skipped, even when it is 0; for lengths {3,3,2,0,0,1} it writes 2 and resumes at the 1.
        if (zeroRunAfterThird && i == 3) {
            int zeros = 0;
            while (zeros < 3 && i + zeros < count && table.lengths[i + zeros] == 0)
                ++zeros;
            out.put(zeros, 2);
            i += zeros;
        }
    }
}

void writeLiteralTable(BitWriter& out, const Table& literals)
{
    // A literal table without a code writes an empty code-length table (count 0, symbol 0), then
    // count 0 and its single symbol.
    if (!literals.hasCode()) {
        out.put(0, kLengthCodeCountBits);
        out.put(0, kLengthCodeCountBits);
        out.put(0, kLiteralCountBits);
        out.put(literals.onlySymbol(), kLiteralCountBits);
        return;
    }
    const int count = literals.usedLengthCount();
    const std::vector<LengthStep> steps = literalLengthSteps(literals.lengths, count);
    // The code-length table is built from how often each step symbol occurs, so it must be
    // complete before any step is written.
    Table lengthCode(kLengthCodeCount);
    for (const LengthStep& step : steps)
        ++lengthCode.frequencies[step.symbol];
    lengthCode.build();

    writeSmallTable(out, lengthCode, kLengthCodeCountBits, true);
    out.put(count, kLiteralCountBits);
    for (const LengthStep& step : steps) {
        lengthCode.writeSymbol(out, step.symbol);
        // Steps without extra bits put nothing here, because extraBits is 0.
        out.put(step.extra, step.extraBits);
    }
}

}  // namespace

qint64 writeLh5Block(BitWriter& out, const std::vector<Lh5Token>& tokens)
{
    // Literals and matches share one table; only matches add to the position counts.
    Table literals(kLh5CodeCount);
    Table positions(kPositionCodeCount);
    for (const Lh5Token& t : tokens) {
        ++literals.frequencies[t.code];
        if (t.code >= 256)
            ++positions.frequencies[positionCode(t.distance)];
    }
    literals.build();
    positions.build();

    // The count field is 16 bits wide, so a block holds at most 65535 tokens.
    out.put(quint32(tokens.size()), 16);
    writeLiteralTable(out, literals);
    writeSmallTable(out, positions, kPositionCountBits, false);

    // The returned bit count leaves out the header and the tables and measures only the coded
    // tokens.
    const qint64 symbolsStart = out.bitCount();
    for (const Lh5Token& t : tokens) {
        literals.writeSymbol(out, t.code);
        if (t.code < 256)
            continue;
        const int p = positionCode(t.distance);
        positions.writeSymbol(out, p);
        if (p > 1)
            out.put(quint32(t.distance - 1) - (1u << (p - 1)), p - 1);
    }
    return out.bitCount() - symbolsStart;
}

}  // namespace quillery
