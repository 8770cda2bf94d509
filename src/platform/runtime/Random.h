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

    /// A generator of its own, started from the game's seeded state without
    /// moving it: presentation that must repeat run for run but must not
    /// change what the simulation draws (the weather, the city's sounds)
    /// takes one, so adding it leaves every traffic and line figure as it was.
    ///
    ///     Random::Stream weather = Random::Fork(0x7261696e);
    ///     if (weather.Range(0, 3) == 0) ...
    class Stream {
    public:
        explicit Stream(std::uint64_t seed = 1);
        /// Integer in [min, max); min when max <= min.
        int Range(int min, int max);
        /// Float in [0, 1).
        float Value();
        /// 32 random bits.
        std::uint32_t NextBits();
        State GetState() const;
        void SetState(const State& state);

    private:
        std::uint64_t state_;
        std::uint64_t increment_;
    };
    /// A stream from the game's current state mixed with `salt`.
    static Stream Fork(std::uint64_t salt);

private:
    static std::uint32_t Next();
};
