#pragma once

/// A platform service the Engine calls at fixed points of the frame: input,
/// physics, rendering, audio, UI. Systems are added by the app (or a test)
/// and live as long as the Engine, outliving every scene object.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: poll input, window events.
    virtual void BeginFrame() {}
    /// After every component's FixedUpdate: step the world by `stepSeconds`
    /// and dispatch the contacts and triggers of that step.
    virtual void FixedStep(float stepSeconds) { (void)stepSeconds; }
    /// After LateUpdate: draw. Never changes game state.
    virtual void Render() {}
    /// After end-of-frame routines and destruction.
    virtual void EndFrame() {}
};
