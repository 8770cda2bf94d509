#pragma once

struct CameraFrame;
struct FrameData;

/// Builds the camera-facing quads of a camera's frame: particles, lines
/// (line renderers and 3D vector lines) and lamp flares, culled like meshes.
class SpriteBuilder {
public:
    static void AddSprites(FrameData& frame, CameraFrame& view);
};
