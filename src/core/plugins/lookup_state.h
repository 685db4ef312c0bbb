#pragma once
// The values the host services share with the lookup and bulk runs: the
// shop message flag and the pending code (the stop flag is in
// app/stop_flag.h). Lookup threads and the window's thread read and write
// them without any further order, so each access is whole.

#include "app/stop_flag.h"

#include <QMutex>
#include <QString>
#include <utility>

namespace quillery {

// Set when the only plug-in a run uses talks to a shop that wants its own
// end message shown; cleared by the wait window and at each run's start.
// A flag read and written across threads, like the stop flag.
using ShopMessageFlag = StopFlag;

// The code the last successful code check took off the bulk code list, so
// that a network failure right after can put it back.
class PendingCode {
public:
    void set(const QString& code)
    {
        const QMutexLocker lock(&m_mutex);
        m_code = code;
    }
    void clear() { set(QString()); }
    // The code, leaving none behind, as one step.
    QString take()
    {
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_code, QString());
    }
    QString value() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_code;
    }

private:
    mutable QMutex m_mutex;
    QString m_code;
};

inline ShopMessageFlag& processShopMessageFlag()
{
    static ShopMessageFlag flag;
    return flag;
}

inline PendingCode& processPendingCode()
{
    static PendingCode code;
    return code;
}

}  // namespace quillery
