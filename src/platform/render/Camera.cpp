/*
 * Turns points between world, camera, viewport and pixel space, and keeps the list of enabled
 * cameras from which the main one is picked. Enabling a camera stamps it with a rising number and
 * registers it; main() walks the registry and uses that number to choose. Size flows from the
 * output through pixelWidth() and pixelHeight() into aspect(), which both the projection and its
 * hand-written inverse use. The two directions must agree: a change to the projection's shape
 * needs the same change in ViewportToWorldPoint(). Matrices are rebuilt on each call, so edits to
 * the public fields take effect at once.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/runtime/GameObject.h"

namespace {
// Counts enables across all cameras; it is raised before use, so the first camera gets 1 and 0
// means never enabled.
std::uint64_t gEnableSequence = 0;
}

Camera::Camera() = default;

// Unregisters here as well as in OnDisable(), so that the registry keeps no pointer to a destroyed
// camera.
Camera::~Camera() {
    RenderRegistry::Get().cameras.Remove(this, registrySlot_);
}

// Each enable takes a fresh number, so a camera switched off and on again goes behind those that
// stayed enabled.
void Camera::OnEnable() {
    enableSequence_ = ++gEnableSequence;
    RenderRegistry::Get().cameras.Add(this, registrySlot_);
}

void Camera::OnDisable() {
    RenderRegistry::Get().cameras.Remove(this, registrySlot_);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : RenderRegistry::Get().cameras.Items()) {
        if (camera->targetTexture || !camera->gameObject()->CompareTag("MainCamera")) continue;
        // The lowest number wins whatever the registry's order: of cameras stamped 2 and 5, the
        // one with 2 is returned.
        if (!best || camera->enableSequence_ < best->enableSequence_) best = camera;
    }
    return best;
}

int Camera::allCamerasCount() {
    return static_cast<int>(RenderRegistry::Get().cameras.Items().size());
}

int Camera::pixelWidth() const {
    const float full =
        targetTexture ? static_cast<float>(targetTexture->width()) : Input::ScreenSize().x;
    // At least one pixel, so aspect() never divides by zero, even with a window of size 0. A 1280
    // pixel output with rect.z 0.25 gives 320.
    return std::max(1, static_cast<int>(std::lround(full * rect.z)));
}

int Camera::pixelHeight() const {
    const float full =
        targetTexture ? static_cast<float>(targetTexture->height()) : Input::ScreenSize().y;
    return std::max(1, static_cast<int>(std::lround(full * rect.w)));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out on purpose of the matrix: only position and rotation shape the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return ProjectionMatrixForAspect(aspect());
}

glm::mat4 Camera::ProjectionMatrixForAspect(float aspectRatio) const {
    return ProjectionMatrixForAspect(aspectRatio, 1.0f);
}

glm::mat4 Camera::ProjectionMatrixForAspect(float aspectRatio, float farShare) const {
    // Keeps the planes apart and the near one above zero, as the projection divides by their
    // distance. A far plane of 1000 with farShare 0.5 becomes 500.
    const float nearPlane = std::max(nearClipPlane, 0.01f);
    const float farPlane = std::max(farClipPlane * farShare, nearPlane + 0.01f);
    // Left-handed projections: the camera looks along +z, as the world does.
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspectRatio;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective clip.w equals the depth, so a point level with the camera would divide by
    // zero. Behind the camera w is negative and x and y come out mirrored; callers must check that
    // z is positive.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    return glm::vec3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return glm::vec3(v.x * static_cast<float>(pixelWidth()),
                     v.y * static_cast<float>(pixelHeight()), v.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Maps 0…1 to −1…1, so 0.75 becomes 0.5. With a 60° field of view and z = 10, that is 0.5 · 10
    // · 0.577, about 2.9 m above the axis.
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float a = aspect();
    glm::vec3 local;
    if (orthographic) {
        local = glm::vec3(ndc.x * orthographicSize * a, ndc.y * orthographicSize, viewport.z);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        local =
            glm::vec3(ndc.x * viewport.z * tanHalf * a, ndc.y * viewport.z * tanHalf, viewport.z);
    }
    const Transform& t = transform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(glm::vec3(screen.x / static_cast<float>(pixelWidth()),
                                          screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points under the same pixel, one metre apart in depth, give the perspective direction.
    // The origin lies at the near distance, not at the camera. Orthographic rays are all parallel,
    // so only their origin depends on the pixel.
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane));
    const glm::vec3 farPoint = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane + 1.0f));
    if (orthographic) return Ray{nearPoint, transform().Forward()};
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}
