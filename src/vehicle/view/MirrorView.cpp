/*
 * Builds the mirror once both its ends exist: the drawn head from the `BusView` and the
 * `MirrorScript` on the bus's logical mirror. `LateUpdate` calls `Build` each frame until both are
 * found. `Build` then makes two materials, one with a painted still and one with the camera's
 * render texture, and hands them to the script together with the glass and the camera.
 */
#include "vehicle/view/MirrorView.h"

#include "persistence/GameSettings.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "vehicle/MirrorScript.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"

namespace {

/// The glass on the head's back face, metres.
constexpr glm::vec2 kGlassSize{0.21f, 0.38f};
constexpr float kGlassBehindHeadMetres = 0.045f;
// The glass lies 0.045 m behind the head's origin, where the eye is made, so it falls inside this
// near distance and does not block the camera's own view.
constexpr float kNearMetres = 0.3f;
/// The mirror's camera draws before the main camera.
constexpr float kCameraDepth = -5.0f;
/// The still picture: its size and colours (sky, horizon, road).
constexpr int kStillWidth = 16;
constexpr int kStillHeight = 32;
constexpr glm::vec4 kStillSky{0.62f, 0.74f, 0.86f, 1.0f};
constexpr glm::vec4 kStillHorizon{0.8f, 0.83f, 0.86f, 1.0f};
constexpr glm::vec4 kStillRoad{0.32f, 0.33f, 0.35f, 1.0f};

/// The glass quad facing back (−z), its picture turned round left to right.
std::shared_ptr<Mesh> Glass() {
    MeshBuilder b;
    const glm::vec3 back(0.0f, 0.0f, -1.0f);
    const float x = kGlassSize.x * 0.5f, y = kGlassSize.y * 0.5f;
    // u runs from 1 at −x to 0 at +x; this swap is what makes the camera's picture a mirror image.
    const std::uint32_t a = b.AddVertex({-x, -y, 0.0f}, back, {1.0f, 0.0f});
    const std::uint32_t c = b.AddVertex({-x, y, 0.0f}, back, {1.0f, 1.0f});
    const std::uint32_t d = b.AddVertex({x, y, 0.0f}, back, {0.0f, 1.0f});
    const std::uint32_t e = b.AddVertex({x, -y, 0.0f}, back, {0.0f, 0.0f});
    // Clockwise seen from behind the mirror (from −z).
    b.AddTriangle(a, c, d);
    b.AddTriangle(a, d, e);
    return b.Build("MirrorGlass");
}

std::shared_ptr<Texture2D> StillPicture() {
    auto still = Texture2D::Create(kStillWidth, kStillHeight);
    for (int y = 0; y < kStillHeight; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(kStillHeight - 1);
        // Row 0 is the road, at the glass's lower edge (v = 0). Rows 0 to 13 blend up to the
        // horizon and rows 14 to 31 go on to the sky; both blends give the horizon colour at 0.45,
        // so no seam shows there.
        const glm::vec4 colour = t < 0.45f
                                     ? glm::mix(kStillRoad, kStillHorizon, t / 0.45f)
                                     : glm::mix(kStillHorizon, kStillSky, (t - 0.45f) / 0.55f);
        for (int x = 0; x < kStillWidth; ++x)
            still->SetPixel(x, y, colour);
    }
    still->Apply();
    return still;
}

std::shared_ptr<Material> GlassMaterial(std::shared_ptr<Texture> picture, const char* name) {
    auto material = Material::Create(ShaderKind::Unlit, name);
    material->SetMainTexture(std::move(picture));
    return material;
}

}  // namespace

Camera* MirrorView::MirrorCamera() const {
    return camera_.Get();
}

void MirrorView::LateUpdate() {
    if (!built_) Build();
}

void MirrorView::Build() {
    Vehicle* bus = GetComponent<Vehicle>();
    BusView* view = GetComponent<BusView>();
    Transform* head = view ? view->DriverMirror() : nullptr;
    GameObject* logical = bus ? bus->mirror.Get() : nullptr;
    MirrorScript* script = logical ? logical->GetComponent<MirrorScript>() : nullptr;
    // Leaves before `built_` is set, so a body or script that comes later is still picked up in a
    // later frame.
    if (!head || !script) return;
    built_ = true;
    script->fakeMirror = GlassMaterial(StillPicture(), "MirrorStill");
    GameObject* glass = ModelParts::Part(*head, "MirrorGlass", Glass(), {script->fakeMirror});
    glass->transform().SetLocalPosition({0.0f, 0.0f, -kGlassBehindHeadMetres});
    glass->layer = gameObject()->layer;
    glass->GetComponent<MeshRenderer>()->castShadows = false;

    GameObject* eye = GameObject::Create("MirrorCamera", *head);
    // A turn of 189 degrees looks back and 9 degrees towards −x, the bus's left, away from its
    // side.
    eye->transform().SetLocalRotation(Rotations::Euler(0.0f, 180.0f + kOutwardDegrees, 0.0f));
    Camera* camera = eye->AddComponent<Camera>();
    picture_ = RenderTexture::Create(kPictureWidth, kPictureHeight);
    camera->targetTexture = picture_;
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = kNearMetres;
    camera->farClipPlane = kReachMetres;
    camera->depth = kCameraDepth;
    camera->allowShadows = false;
    // Only these layers are taken out; the rest of the camera's mask stays as it was.
    camera->cullingMask &= ~Layers::GetMask({"Map", "Invisible", "UI"});
    camera_ = camera;

    script->fullMirror = GlassMaterial(picture_, "MirrorLive");
    script->mirror = glass;
    script->mirrorCam = camera;
    // Comes last because the script needs both materials, the glass and the camera in place before
    // it chooses between them for the current quality.
    script->ChangeTexture(GameSettings::GetInstance().GetGraphicsQuality());
}
