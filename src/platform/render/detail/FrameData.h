#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Shader.h"

class Material;
class Mesh;
class RenderTexture;
class Texture;

/// One sub-mesh to draw with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float distance = 0.0f;
    bool receiveShadows = true;
};

/// A spot or point light chosen for the frame.
struct LightData {
    bool spot = false;
    glm::vec3 position{0.0f};
    /// The way the light travels (spots).
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 radiance{0.0f};
    float range = 10.0f;
    float cosOuter = 0.0f;
    float cosInner = 0.0f;
};

/// Vertices of camera-facing quads in world metres (particles, flares,
/// 3D lines), two triangles per quad.
struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct SpriteBatch {
    ShaderKind kind = ShaderKind::Particle;
    BlendMode blend = BlendMode::AlphaBlend;
    const Material* material = nullptr;
    std::shared_ptr<Texture> texture;
    glm::vec4 tint{1.0f};
    std::vector<SpriteVertex> vertices;
    float distance = 0.0f;
};

/// What one camera draws, culled and sorted.
struct CameraFrame {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    /// Pixels on its output: x, y, width, height.
    glm::ivec4 viewport{0, 0, 1, 1};
    RenderTexture* target = nullptr;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 background{0.0f};
    glm::vec4 skyTint{1.0f};
    bool fog = true;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<SpriteBatch> sprites;
    std::vector<LightData> lights;

    bool shadows = false;
    glm::mat4 shadowViewProjection{1.0f};
    std::vector<DrawItem> shadowCasters;
};

/// A 2D line of the canvas, in pixels from the bottom-left corner.
struct CanvasLine {
    std::vector<glm::vec2> points;
    float width = 1.0f;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;
    float textureScale = 1.0f;
    bool discrete = false;
};

/// Everything the back end needs to draw one frame.
struct FrameData {
    std::uint64_t frameNumber = 0;
    glm::ivec2 screenSize{1280, 720};
    float timeSeconds = 0.0f;
    QualityLevel quality;

    float isDay = 1.0f;
    /// Rain on the streets, 0 dry … 1 soaked (the global "_Wetness").
    float wetness = 0.0f;
    /// The way sunlight travels, and what it adds (0 at night).
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunRadiance{0.0f};
    glm::vec3 ambientSky{0.4f};
    glm::vec3 ambientGround{0.2f};
    glm::vec3 skyZenith{0.3f, 0.5f, 0.9f};
    glm::vec3 skyHorizon{0.7f, 0.8f, 0.9f};
    bool fog = true;
    glm::vec3 fogColor{0.7f};
    float fogDensity = 0.0f;

    /// Cameras with a target texture first, then the screen's, each group
    /// by increasing depth.
    std::vector<CameraFrame> cameras;
    std::vector<CanvasLine> canvasLines;
    RenderStats stats;
};
