#pragma once
#include <cstdint>

/// The game's clocks, read by components. Game time is scaled by the time
/// scale (0 pauses the world; the running bus game uses 0.9); real time is
/// not. During FixedUpdate and physics callbacks `DeltaTime()` is the fixed
/// step. Values belong to the running Engine.
class Time {
public:
    /// Scaled seconds of the current frame (the fixed step inside fixed updates).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// 0.02 s of game time per physics step.
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Game time since start-up, in scaled seconds.
    static float GameTime();
    static double TimeAsDouble();
    /// Real seconds since start-up.
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    /// Game time at the start of the current fixed step.
    static float FixedTime();
    static std::uint64_t FrameCount();
    static bool InFixedStep();
    /// How far game time is between the last physics step and the next (0…1),
    /// for interpolating what is drawn.
    static float FixedStepAlpha();

    /// The numbers behind the accessors; one per Engine.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        double time = 0.0;
        double realTime = 0.0;
        double fixedTime = 0.0;
        double accumulator = 0.0;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
        /// Longest scaled frame the loop will simulate; a slower frame slows
        /// the game instead of running ever more physics steps.
        float maximumDeltaTime = 0.1f;
    };
};
