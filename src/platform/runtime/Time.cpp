/*
 * Reads the current Engine's clocks. During a fixed step, DeltaTime and the game-time getters
 * switch to the fixed values, so the same component code works in both phases.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/Engine.h"

namespace {
Time::State& S() {
    return Engine::Current().TimeState();
}
}  // namespace

float Time::DeltaTime() {
    const State& s = S();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return S().fixedDeltaTime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0.
    S().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::GameTime() {
    const State& s = S();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::TimeAsDouble() {
    const State& s = S();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(S().realTime);
}
double Time::RealtimeSinceStartupAsDouble() {
    return S().realTime;
}
float Time::FixedTime() {
    return static_cast<float>(S().fixedTime);
}
std::uint64_t Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}
float Time::FixedStepAlpha() {
    const State& s = S();
    // With 0.005 s accumulated and a 0.02 s step this gives 0.25; a step of 0 yields 0 instead of
    // a division by zero.
    return s.fixedDeltaTime > 0.0f ? static_cast<float>(s.accumulator / s.fixedDeltaTime) : 0.0f;
}
