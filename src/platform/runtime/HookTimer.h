#pragma once

class Component;

/// Measures where the frame's time goes, for benchmarks and profiling runs.
/// While a sink is set, every component hook the runtime calls (Awake,
/// OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy) is
/// timed on the steady clock and reported to it with the component; physics
/// callbacks, routines and engine systems are not (time those around the
/// systems' phases). Without a sink nothing is measured. Main thread only.
class HookTimer {
public:
    /// Receives one component hook call and its duration in seconds.
    using Sink = void (*)(const Component& component, double seconds);

    /// Sets the sink (null stops the measuring).
    static void SetSink(Sink sink) { sink_ = sink; }
    static Sink GetSink() { return sink_; }

private:
    static inline Sink sink_ = nullptr;
};
