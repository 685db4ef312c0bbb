// The pieces under the encoder: the CRC and the length-limited Huffman code.

#include "exchange/lzh/crc16.h"
#include "exchange/lzh/huffman_code.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(LzhCrc16, MatchesTheArcCheckValueAndContinues)
{
    EXPECT_EQ(crc16("123456789"), 0xBB3D);
    EXPECT_EQ(crc16("56789", crc16("1234")), 0xBB3D);
    EXPECT_EQ(crc16(""), 0);
}

// Fibonacci frequencies build the deepest possible Huffman tree; the code
// must still fit 16 bits and stay complete, or decoders reject the table.
TEST(LzhHuffman, DeepTreesAreLimitedAndStayComplete)
{
    std::vector<quint32> frequencies{1, 1};
    while (frequencies.size() < 40)
        frequencies.push_back(frequencies[frequencies.size() - 1] + frequencies[frequencies.size() - 2]);
    frequencies.insert(frequencies.begin() + 5, 0);  // an unused symbol keeps length 0

    const std::vector<quint8> lengths = huffmanCodeLengths(frequencies, 16);
    double kraft = 0;
    for (size_t s = 0; s < lengths.size(); ++s) {
        EXPECT_LE(lengths[s], 16);
        EXPECT_EQ(lengths[s] == 0, frequencies[s] == 0) << s;
        if (lengths[s] > 0)
            kraft += 1.0 / double(1u << lengths[s]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0);
    // More frequent symbols never get longer codes.
    EXPECT_LE(lengths.back(), lengths.front());

    const std::vector<quint16> codes = canonicalCodes(lengths);
    for (size_t a = 0; a < codes.size(); ++a)
        for (size_t b = 0; b < codes.size(); ++b)
            if (a != b && lengths[a] > 0 && lengths[b] > 0 && lengths[a] <= lengths[b])
                EXPECT_NE(codes[b] >> (lengths[b] - lengths[a]), codes[a]) << a << " prefixes " << b;
}

TEST(LzhHuffman, FewerThanTwoSymbolsGiveNoCode)
{
    EXPECT_EQ(huffmanCodeLengths({0, 0, 5, 0}, 16), (std::vector<quint8>{0, 0, 0, 0}));
    EXPECT_EQ(huffmanCodeLengths({0, 0, 0}, 16), (std::vector<quint8>{0, 0, 0}));
    EXPECT_EQ(huffmanCodeLengths({3, 0, 9}, 16), (std::vector<quint8>{1, 0, 1}));
}

}  // namespace
}  // namespace quillery
