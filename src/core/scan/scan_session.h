#pragma once
// One sitting of the scan window: which products it has taken, and how many
// readings it passed over because they were taken already. A code held in
// front of the camera is read in frame after frame; those readings are one
// sighting, not duplicates, until the code has been out of view for a while.

#include <QHash>
#include <QSet>
#include <QString>

namespace quillery {

class ScanSession {
public:
    enum class Outcome { Taken, Duplicate, StillInView };

    // How long a code must be out of the camera's view before it is read anew.
    static constexpr qint64 kOutOfViewMs = 1500;

    // Products taken before the sitting began (codes already in the list):
    // reading them again counts as a duplicate.
    void takeAlready(const QString& code);

    // A code from a photo or the clipboard.
    Outcome takeFromPicture(const QString& code);
    // A code from a camera frame seen at `nowMs` (any steady clock).
    Outcome takeFromFrame(const QString& code, qint64 nowMs);

    int taken() const { return taken_; }
    int duplicates() const { return duplicates_; }

private:
    Outcome take(const QString& product);

    QSet<QString> products_;
    QHash<QString, qint64> lastInView_;
    int taken_ = 0;
    int duplicates_ = 0;
};

}  // namespace quillery
