#pragma once
#include <cstdint>

#include <glm/glm.hpp>

/// The one seeded generator behind all of the game's randomness (PCG32).
/// The Engine seeds it; a run with the same seed and the same inputs draws
/// the same numbers.
class Random {
public:
    static void InitState(std::uint64_t seed);

    /// Integer in [min, max): the top is excluded. Returns min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1).
    static float Value();
    /// Point inside the unit circle (x, y), uniformly.
    static glm::vec2 InsideUnitCircle();

    /// The generator's full state, for replays.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
    };
    static State GetState();
    static void SetState(const State& state);

private:
    static std::uint32_t Next();
};
