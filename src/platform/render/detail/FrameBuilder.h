#pragma once
#include <cstdint>

#include <glm/glm.hpp>

struct FrameData;
struct CameraFrame;

/// Turns the enabled cameras, renderers, lights, flares and lines into a
/// frame to draw: culled by mask, cull distance and view, sorted, with the
/// nearest lights and the sun's shadow casters picked. Runs the same with
/// or without a window, so the counts it produces can be tested headless.
/// Reads the scene, never changes it (besides renderers' visible flags).
class FrameBuilder {
public:
    static void Build(FrameData& frame, glm::ivec2 screenSize, std::uint64_t frameNumber,
                      float timeSeconds);

private:
    static void BuildGlobals(FrameData& frame);
    static void BuildCamera(FrameData& frame, CameraFrame& view);
    static void CollectMeshes(FrameData& frame, CameraFrame& view);
    static void CollectLights(FrameData& frame, CameraFrame& view);
    static void CollectShadowCasters(FrameData& frame, CameraFrame& view);
    static void CollectCanvasLines(FrameData& frame);
    static void CountStats(FrameData& frame);
};
