#pragma once
// How long a request may hear nothing from its server: not connected, no
// answer, or an answer that stalls. One value for the whole process, set
// from the program's settings at every load.

#include <chrono>

namespace quillery {

inline constexpr int kHttpTimeoutMs = 10000;
inline constexpr int kLeastHttpTimeoutMs = 100;
inline constexpr int kMostHttpTimeoutMs = 120000;

// Clamped to kLeastHttpTimeoutMs..kMostHttpTimeoutMs.
void setHttpTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds httpTimeout();

}  // namespace quillery
