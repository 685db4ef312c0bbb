/*
 * Fills UpperCasedText through a table of one-unit capitals for the whole Basic Multilingual
 * Plane, built once from QString::toUpper. When any unit of a volume has no such capital, the
 * whole volume is redone by assignFully with the full mapping. The buffer grows as needed and is
 * never shrunk; size_ marks the part in use, which view() exposes and UpperCaseMatcher searches.
 */
#include "search/upper_case_match.h"

#include <algorithm>
#include <array>
#include <memory>

namespace quillery {
namespace {

// Marks a character without a capital of exactly one unit.
constexpr char16_t kNotSimple = 0xFFFF;

// The capital of every unit of the Basic Multilingual Plane whose Unicode
// upper-case mapping is one unit, as QString::toUpper gives it.
std::unique_ptr<std::array<char16_t, 0x10000>> buildUpperTable()
{
    auto table = std::make_unique<std::array<char16_t, 0x10000>>();
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogate halves cannot be upper-cased alone; marking them sends any text outside the
        // Basic Multilingual Plane to assignFully.
        if (c >= 0xD800 && c <= 0xDFFF) {
            (*table)[c] = kNotSimple;
            continue;
        }
        const QChar ch{char16_t(c)};
        const QString upper = QStringView(&ch, 1).toString().toUpper();
        (*table)[c] = upper.size() == 1 && upper[0].unicode() != kNotSimple ? upper[0].unicode() : kNotSimple;
    }
    return table;
}

const std::array<char16_t, 0x10000>& upperTable()
{
    // Built on the first call and kept for the program's life; the 64K-entry table lives on the
    // heap.
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = buildUpperTable();
    return *table;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

}  // namespace

void UpperCasedText::assign(std::span<const QStringView> parts, Blanks blanks)
{
    qsizetype total = 0;
    for (QStringView part : parts)
        total += part.size();
    // Growing to at least twice the current size keeps resizes rare over the volumes; a short
    // volume after a long one reuses the larger buffer.
    if (text_.size() < total)
        text_.resize(std::max(total, 2 * text_.size()));
    const std::array<char16_t, 0x10000>& upper = upperTable();
    char16_t* out = reinterpret_cast<char16_t*>(text_.data());
    qsizetype n = 0;
    for (QStringView part : parts) {
        const char16_t* in = part.utf16();
        for (qsizetype i = 0; i < part.size(); ++i) {
            const char16_t c = in[i];
            if (blanks == Blanks::Leave && isBlank(c))
                continue;
            const char16_t u = upper[c];
            // What was written so far is abandoned; assignFully rebuilds the text from the parts.
            if (u == kNotSimple)
                return assignFully(parts, blanks);
            // n never exceeds `total`: each input unit writes at most one unit, and Leave only
            // drops units.
            out[n++] = u;
        }
    }
    size_ = n;
}

void UpperCasedText::assignFully(std::span<const QStringView> parts, Blanks blanks)
{
    // Blanks are dropped before upper-casing, then toUpper may change the length ("ß" becomes
    // "SS"), so size_ takes the length of the result.
    QString joined;
    for (QStringView part : parts)
        for (QChar c : part)
            if (blanks == Blanks::Keep || !isBlank(c.unicode()))
                joined.append(c);
    text_ = joined.toUpper();
    size_ = text_.size();
}

}  // namespace quillery
