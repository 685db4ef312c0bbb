/*
 * Counts the products one scan window sitting has taken. Every code is first reduced by productOf.
 * take adds a new product to the set or counts it as a duplicate, and camera frames first pass a
 * last-seen time kept for each product.
 */
#include "scan/scan_session.h"

#include "scan/book_codes.h"

namespace quillery {

void ScanSession::takeAlready(const QString& code)
{
    // Surrounding blanks are trimmed and an empty code is ignored. Nothing is counted here.
    const QString product = productOf(code.trimmed());
    if (!product.isEmpty())
        products_.insert(product);
}

ScanSession::Outcome ScanSession::take(const QString& product)
{
    if (products_.contains(product)) {
        ++duplicates_;
        return Outcome::Duplicate;
    }
    products_.insert(product);
    ++taken_;
    return Outcome::Taken;
}

ScanSession::Outcome ScanSession::takeFromPicture(const QString& code)
{
    return take(productOf(code));
}

ScanSession::Outcome ScanSession::takeFromFrame(const QString& code, qint64 nowMs)
{
    const QString product = productOf(code);
    const auto seen = lastInView_.constFind(product);
    const bool stillInView = seen != lastInView_.cend() && nowMs - *seen <= kOutOfViewMs;
    // The time is refreshed even while the code stays in view. Readings at 0, 1000 and 2000 ms are
    // one sighting, while readings at 0 and 1600 ms are two, the second one a Duplicate.
    lastInView_.insert(product, nowMs);
    return stillInView ? Outcome::StillInView : take(product);
}

}  // namespace quillery
