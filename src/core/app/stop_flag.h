#pragma once
// The process-wide stop flag: set by stop buttons, the wait window and
// network failures, cleared at the start of each run. Lookup threads read it
// while the UI thread writes it, so every access is one atomic operation.

#include <atomic>

namespace quillery {

class StopFlag {
public:
    void set() { m_set.store(true, std::memory_order_relaxed); }
    void clear() { m_set.store(false, std::memory_order_relaxed); }
    bool isSet() const { return m_set.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_set{false};
};

// The one flag of the running program.
inline StopFlag& processStopFlag()
{
    static StopFlag flag;
    return flag;
}

}  // namespace quillery
