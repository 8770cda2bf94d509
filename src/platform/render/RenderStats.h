#pragma once

/// What the last frame drew; shown by the F3 overlay and read by tests and
/// benchmarks. The same numbers come out with or without a window.
struct RenderStats {
    /// Every draw call of the frame: meshes, sky, particles, lines, flares
    /// and shadow casters, over all cameras (the UI not included).
    int drawCalls = 0;
    /// Of those, the sun's shadow pass.
    int shadowDrawCalls = 0;
    /// Triangles of the 3D view (shadow pass not included).
    int triangles = 0;
    int cameras = 0;
    /// Mesh renderers drawn by at least one camera, and those skipped by
    /// culling (mask, distance, view).
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int lights = 0;
    /// Draw calls of the UI (windowed only).
    int uiDrawCalls = 0;
    /// Real milliseconds the frame took, as the window saw it.
    float frameMilliseconds = 0.0f;
};
