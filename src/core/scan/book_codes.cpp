#include "scan/book_codes.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <optional>

namespace quillery {
namespace {

bool isIsbn(const DecodedSymbol& s)
{
    return s.format == u"EAN-13" && (s.text.startsWith(u"978") || s.text.startsWith(u"979"));
}

bool isBookSecondCode(const DecodedSymbol& s)
{
    return s.format == u"EAN-13" && s.text.startsWith(u"192");
}

struct Pairing {
    qsizetype isbn;
    qsizetype second;
    double distance;
};

// The two codes of one book lie about one bar-code height apart; the next
// book's codes lie further off than a bar code is long.
std::vector<Pairing> nearPairs(const QList<DecodedSymbol>& symbols)
{
    std::vector<Pairing> pairs;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        if (!isIsbn(symbols[i]))
            continue;
        for (qsizetype j = 0; j < symbols.size(); ++j) {
            if (!isBookSecondCode(symbols[j]))
                continue;
            const double distance = QLineF(symbols[i].centre, symbols[j].centre).length();
            if (distance <= std::max(symbols[i].length, symbols[j].length))
                pairs.push_back({i, j, distance});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pairing& a, const Pairing& b) { return a.distance < b.distance; });
    return pairs;
}

}  // namespace

QList<ScannedCode> bookCodes(const QList<DecodedSymbol>& symbols)
{
    // Nearest pairs first, each code in one pair at most.
    QList<std::optional<qsizetype>> secondOf(symbols.size());
    QList<bool> paired(symbols.size(), false);
    for (const Pairing& p : nearPairs(symbols)) {
        if (paired[p.isbn] || paired[p.second])
            continue;
        paired[p.isbn] = paired[p.second] = true;
        secondOf[p.isbn] = p.second;
    }
    QList<qsizetype> order;
    for (qsizetype i = 0; i < symbols.size(); ++i)
        if (!isBookSecondCode(symbols[i]))
            order.append(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const QPointF& pa = symbols[a].centre;
        const QPointF& pb = symbols[b].centre;
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<ScannedCode> codes;
    QHash<QString, qsizetype> codeOfProduct;
    for (qsizetype i : order) {
        const DecodedSymbol& s = symbols[i];
        const QString code = secondOf[i] ? s.text + symbols[*secondOf[i]].text : s.text;
        // Two copies of one book in a picture are one code. The rows of a
        // code above its add-on's shorter bars read as the code alone: the
        // reading with the add-on and the one without are the same code.
        if (const auto known = codeOfProduct.constFind(s.text); known != codeOfProduct.cend()) {
            ScannedCode& first = codes[*known];
            if (first.addOn.isEmpty())
                first.addOn = s.addOn;
            if (first.code.size() < code.size())
                first.code = code;
            continue;
        }
        codeOfProduct.insert(s.text, codes.size());
        codes.append({code, s.addOn, s.format});
    }
    return codes;
}

QString productOf(const QString& scannedCode)
{
    return scannedCode.size() == 26 ? scannedCode.left(13) : scannedCode;
}

QList<ScannedCode> scanPicture(const PixelView& picture)
{
    return bookCodes(readSymbols(picture));
}

}  // namespace quillery
