#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

/// A ray in world metres; `direction` has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A view of the world from its object's transform, looking along +z with
/// +y up. Perspective (vertical field of view) or orthographic (half the
/// view's height in metres). What it sees: objects whose layer is in the
/// culling mask and nearer than that layer's cull distance (0 = the far
/// plane). It draws to the screen, or into `targetTexture` (the map camera
/// feeding a HUD picture). Cameras draw in increasing `depth`.
///
/// Screen coordinates are pixels from the bottom-left corner of the
/// camera's output (the window, or the target texture); z in the returned
/// screen and viewport points is the distance in metres in front of the
/// camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    /// The enabled camera tagged "MainCamera" drawing to the screen (the
    /// first enabled one), or null.
    static Camera* main();
    /// How many cameras are enabled.
    static int allCamerasCount();

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Per layer: objects farther than this are not drawn (0 = no limit).
    std::array<float, Layers::kCount> layerCullDistances{};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Viewport on the output, in 0…1 of its width and height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;
    /// Whether the sun's shadows are drawn for this camera.
    bool allowShadows = true;
    /// Whether distance fog is drawn (off for the map camera high above).
    bool allowFog = true;

    /// Output size in pixels (target texture or window, times `rect`).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World → camera frame (camera at the origin looking along +z).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera frame → OpenGL clip space; the one place the game's
    /// left-handed frame meets OpenGL's.
    glm::mat4 projectionMatrix() const;
    glm::mat4 ProjectionMatrixForAspect(float aspectRatio) const;
    /// The same with the far plane pulled in to `farShare` of
    /// `farClipPlane` (the quality level's draw distance).
    glm::mat4 ProjectionMatrixForAspect(float aspectRatio, float farShare) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// `screen.z` is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class RegistryList;
    std::size_t registrySlot_ = static_cast<std::size_t>(-1);
    std::uint64_t enableSequence_ = 0;
};
