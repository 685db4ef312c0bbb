#pragma once
// The outcome of making or extracting an LZH archive.

#include <QString>
#include <functional>

namespace quillery {

struct LzhResult {
    bool ok = false;
    bool stopped = false;  // the progress callback asked to stop; nothing was changed
    QString error;         // for the user when !ok
    explicit operator bool() const { return ok; }
};

// Bytes done out of the total; returning false stops the work.
using LzhProgress = std::function<bool(qint64 done, qint64 total)>;

}  // namespace quillery
