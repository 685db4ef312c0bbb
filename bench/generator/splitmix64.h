#pragma once
// The generator's own random numbers. The standard distributions may give
// other numbers with another library version; a collection must come out
// byte for byte the same from the same seed everywhere, so every draw is
// made here from plain 64-bit arithmetic.

#include <cstdint>

namespace quillery::bench {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 0 <= result < bound (bound > 0). The slight bias of the modulo does not
    // matter for test data and keeps the sequence simple to reproduce.
    int below(int bound) { return int(next() % std::uint64_t(bound)); }

    // lowest <= result <= highest
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }

    // True in `percent` cases out of a hundred.
    bool chance(int percent) { return below(100) < percent; }

    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(int(N))];
    }

private:
    std::uint64_t m_state;
};

}  // namespace quillery::bench
