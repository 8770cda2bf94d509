/*
 * Forwards Random's static calls to one shared Stream, so the order of calls across the whole
 * program decides which numbers each caller gets. Fork only reads that stream's state and builds a
 * separate Stream from it.
 */
#include "platform/runtime/Random.h"

#include <cmath>

namespace {
Random::Stream& Game() {
    static Random::Stream stream = [] {
        Random::Stream s;
        // Until InitState or SetState is called, draws start from this fixed state.
        s.SetState({0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL});
        return s;
    }();
    return stream;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    Game() = Stream(seed);
}

std::uint32_t Random::Next() {
    return Game().NextBits();
}

int Random::Range(int min, int max) {
    return Game().Range(min, max);
}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 1] inclusive.
    const float t = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

float Random::Value() {
    return Game().Value();
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 6.28318530718f;
    // The square root evens out the area: a draw of 0.25 gives radius 0.5, so a quarter of the
    // points fall in the inner quarter of the disc.
    const float radius = std::sqrt(Value());
    return glm::vec2(std::cos(angle), std::sin(angle)) * radius;
}

Random::State Random::GetState() {
    return Game().GetState();
}
void Random::SetState(const State& state) {
    Game().SetState(state);
}

// The increment is forced odd (seed 5 gives 11), which the generator needs for its full period.
Random::Stream::Stream(std::uint64_t seed) : state_(0), increment_((seed << 1u) | 1u) {
    NextBits();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextBits();
}

std::uint32_t Random::Stream::NextBits() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for 32 bits, into 0 when `rotation` is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Stream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Draws past the last whole multiple of `span` are redrawn to avoid bias: for span 10 the
    // limit is 4294967290. One call may therefore use several draws.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t draw;
    do {
        draw = NextBits();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Stream::Value() {
    // 24 bits fit a float exactly, so the largest result, 16777215/16777216, stays below 1.
    return static_cast<float>(NextBits() >> 8) / static_cast<float>(1u << 24);
}

Random::Stream Random::Fork(std::uint64_t salt) {
    // SplitMix64 of the state and the salt: streams of different salts differ.
    const State game = GetState();
    std::uint64_t z = game.state ^ (game.increment * 0x9e3779b97f4a7c15ULL) ^ salt;
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return Stream(z ^ (z >> 31u));
}

Random::State Random::Stream::GetState() const {
    return {state_, increment_};
}

void Random::Stream::SetState(const State& state) {
    state_ = state.state;
    increment_ = state.increment;
}
