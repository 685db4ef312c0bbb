/*
 * Builds length-limited canonical Huffman codes. huffmanCodeLengths() runs an ordinary Huffman
 * merge over the used symbols and counts leaves per depth. It moves any leaves deeper than the
 * limit back up while keeping the code complete, then hands the lengths out by falling frequency.
 * canonicalCodes() turns those lengths into codes.
 */
#include "exchange/lzh/huffman_code.h"

#include <algorithm>
#include <queue>

namespace quillery {
namespace {

// A node of the merge; leaves keep -1 for both children.
struct Node {
    quint64 weight;
    int left = -1;
    int right = -1;
};

// Depth of every leaf of an ordinary Huffman tree; leaves are 0..leafCount-1.
std::vector<int> leafDepths(const std::vector<quint64>& weights)
{
    std::vector<Node> nodes;
    for (const quint64 w : weights)
        nodes.push_back({w});
    using Item = std::pair<quint64, int>;
    // Min-heap on weight; equal weights pop in index order because the pair compares its second
    // member next.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (int i = 0; i < int(nodes.size()); ++i)
        queue.push({nodes[i].weight, i});
    while (queue.size() > 1) {
        const auto [wa, a] = queue.top();
        queue.pop();
        const auto [wb, b] = queue.top();
        queue.pop();
        nodes.push_back({wa + wb, a, b});
        queue.push({wa + wb, int(nodes.size()) - 1});
    }
    std::vector<int> depth(nodes.size(), 0);
    // Every merged node is appended after both its children, so walking from the last one (the
    // root) downwards sets each parent's depth before its children read it.
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        if (nodes[i].left >= 0) {
            depth[nodes[i].left] = depth[i] + 1;
            depth[nodes[i].right] = depth[i] + 1;
        }
    }
    // Internal nodes are dropped, leaving one depth per used symbol in the order of weights.
    depth.resize(weights.size());
    return depth;
}

// Moves leaves up from below the limit while keeping the code complete
// (Kraft sum exactly 1): two leaves at the deepest level give way to one
// leaf there and a shorter leaf is split into two one level down.
void limitLengthCounts(std::vector<int>& countPerLength, int maxLength)
{
    for (int len = int(countPerLength.size()) - 1; len > maxLength; --len) {
        while (countPerLength[len] > 0) {
            // The search starts two levels up, because splitting a leaf at len-1 would only put
            // two leaves back at len.
            int shorter = len - 2;
            while (countPerLength[shorter] == 0)
                --shorter;
            countPerLength[len] -= 2;
            countPerLength[len - 1] += 1;
            countPerLength[shorter + 1] += 2;
            // Kraft stays 1: two leaves at len are removed, one is added at len-1, and one leaf at
            // shorter becomes two at shorter+1.
            countPerLength[shorter] -= 1;
        }
    }
    countPerLength.resize(maxLength + 1);
}

}  // namespace

std::vector<quint8> huffmanCodeLengths(const std::vector<quint32>& frequencies, int maxLength)
{
    std::vector<quint8> lengths(frequencies.size(), 0);
    std::vector<int> used;
    for (int s = 0; s < int(frequencies.size()); ++s)
        if (frequencies[s] > 0)
            used.push_back(s);
    // With no used symbol or only one, every length stays 0.
    if (used.size() < 2)
        return lengths;

    std::vector<quint64> weights;
    for (const int s : used)
        weights.push_back(frequencies[s]);
    const std::vector<int> depths = leafDepths(weights);

    std::vector<int> countPerLength(*std::max_element(depths.begin(), depths.end()) + 1, 0);
    for (const int d : depths)
        ++countPerLength[d];
    if (int(countPerLength.size()) - 1 > maxLength)
        limitLengthCounts(countPerLength, maxLength);

    // Hand the lengths out again, shortest to the most frequent symbols.
    std::stable_sort(used.begin(), used.end(),
                     [&](int a, int b) { return frequencies[a] > frequencies[b]; });
    // Example: frequencies A 5, B 1, C 1 merge B+C, then A, giving depths 1, 2, 2 and counts
    // [0,1,2]; after the stable sort by frequency, A gets 1 and B and C get 2.
    auto next = used.begin();
    for (int len = 1; len < int(countPerLength.size()); ++len)
        for (int n = 0; n < countPerLength[len]; ++n)
            lengths[*next++] = static_cast<quint8>(len);
    return lengths;
}

std::vector<quint16> canonicalCodes(const std::vector<quint8>& lengths)
{
    int maxLength = 0;
    for (const quint8 len : lengths)
        maxLength = std::max<int>(maxLength, len);
    std::vector<int> countPerLength(maxLength + 1, 0);
    for (const quint8 len : lengths)
        if (len > 0)
            ++countPerLength[len];
    std::vector<quint32> nextCode(maxLength + 1, 0);
    quint32 code = 0;
    for (int len = 1; len <= maxLength; ++len) {
        // The first code of each length is the end of the previous length's codes, shifted left
        // one bit. For lengths A 1, B 2, C 2, A gets 0, and B and C get 10 and 11.
        code = (code + countPerLength[len - 1]) << 1;
        nextCode[len] = code;
    }
    std::vector<quint16> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0)
            codes[s] = static_cast<quint16>(nextCode[lengths[s]]++);
    return codes;
}

}  // namespace quillery
