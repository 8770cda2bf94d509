/*
 * Refills one FrameData from the render registry, the render settings and the quality level. Build
 * sets the shared values first, because the per-camera steps read them. BuildCamera then fixes a
 * view's viewport, matrices, position and far plane, and the collect steps test renderers and
 * lights against these and append to that view's lists. Canvas lines belong to the frame, not to a
 * camera, and draw calls are counted last from the finished lists. Draw items hold plain pointers
 * to meshes and materials, which must outlive the drawing.
 */
#include "platform/render/detail/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/VectorLine.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/render/detail/SpriteBuilder.h"
#include "platform/runtime/GameObject.h"

namespace {

// The sun of the render settings wins while it is active and enabled; otherwise the first
// directional light in registry order stands in. Null means no sunlight.
const Light* FindSun() {
    if (Light* sun = RenderSettings::Current().sun.Get(); sun && sun->IsActiveAndEnabled())
        return sun;
    for (Light* light : RenderRegistry::Get().lights.Items()) {
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

// Layers must lie in 0 to 31, since shifting a 32-bit mask further is undefined.
bool InMask(std::uint32_t mask, int layer) {
    return (mask >> layer) & 1u;
}

/// The shortest draw distance the fog follows (a share of the far plane).
constexpr float kShortestDrawDistance = 0.1f;

/// The share of a camera's distances the quality level draws: all of them
/// for a map's orthographic camera.
float DrawDistanceOf(const Camera& camera, const FrameData& frame) {
    return camera.orthographic ? 1.0f : frame.quality.drawDistance;
}

// A layer distance of 0 means no limit. The quality level shortens the others: 200 m at a draw
// distance of 0.5 culls beyond 100 m, measured to the centre of the bounds.
bool BeyondCullDistance(const Camera& camera, float drawDistance, int layer,
                        const glm::vec3& cameraPos, const Bounds& b) {
    const float limit = camera.layerCullDistances[static_cast<std::size_t>(layer)] * drawDistance;
    return limit > 0.0f && glm::distance(cameraPos, b.Center()) > limit;
}

/// Whether `b` would span fewer than `pixels` pixels across the view: its
/// bounding sphere's diameter as projected at its distance.
bool TooSmallToSee(const CameraFrame& view, const Bounds& b, float pixels) {
    if (pixels <= 0.0f) return false;
    const float diameter = glm::length(b.Size());
    // Pixels covered by one metre: at 1 m away for a perspective camera, at any distance for an
    // orthographic one. An entry of 1.73 and a height of 720 give about 623.
    const float pixelsPerMetre = view.projection[1][1] * static_cast<float>(view.viewport.w) * 0.5f;
    if (view.camera->orthographic) return diameter * pixelsPerMetre < pixels;
    const float distance = glm::distance(view.position, b.Center());
    // Both sides are multiplied by the distance, so nothing is divided by zero. An object no
    // farther away than its diameter is kept. At 623 pixels per metre, a 1 m object 300 m away
    // spans about 2 pixels, so a threshold of 3 drops it (623 < 900).
    return distance > diameter && diameter * pixelsPerMetre < pixels * distance;
}

bool SortOpaque(const DrawItem& a, const DrawItem& b) {
    const int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
    if (qa != qb) return qa < qb;
    if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    return a.subMesh < b.subMesh;
}

// Within a queue the farthest item comes first, because blending needs what lies behind to be
// drawn already.
bool SortTransparent(const DrawItem& a, const DrawItem& b) {
    const int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
    if (qa != qb) return qa < qb;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.material->Id() < b.material->Id();
}

// The camera's rect is a share of its target: (0.5, 0, 0.5, 1) on 1280×720 gives x 640, y 0, width
// 640, height 720. The minimum of 1 keeps BuildCamera's aspect from dividing by zero.
glm::ivec4 Viewport(const Camera& camera, glm::ivec2 screen) {
    const glm::vec2 full = camera.targetTexture ? glm::vec2(camera.targetTexture->width(),
                                                            camera.targetTexture->height())
                                                : glm::vec2(screen);
    return glm::ivec4(static_cast<int>(camera.rect.x * full.x),
                      static_cast<int>(camera.rect.y * full.y),
                      std::max(1, static_cast<int>(camera.rect.z * full.x)),
                      std::max(1, static_cast<int>(camera.rect.w * full.y)));
}

/// Adds each sub-mesh of a visible mesh renderer to the camera's lists.
void AddMeshItems(CameraFrame& view, MeshRenderer& renderer, const Bounds& bounds) {
    const Mesh& mesh = *renderer.mesh();
    const auto& materials = renderer.sharedMaterials();
    const glm::mat4& model = renderer.transform().LocalToWorldMatrix();
    const float distance = glm::distance(view.position, bounds.Center());
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        if (mesh.GetSubMesh(i).indexCount == 0) continue;
        // The material list must not be empty here, or size() - 1 would wrap; CollectMeshes checks
        // that. Extra sub-meshes reuse the last material: three sub-meshes with two materials take
        // 0, 1, 1.
        const std::size_t m = std::min(static_cast<std::size_t>(i), materials.size() - 1);
        const Material* material = materials[m].get();
        if (!material) continue;
        DrawItem item{&mesh, i, material, model, distance, renderer.receiveShadows};
        (material->IsTransparent() ? view.transparent : view.opaque).push_back(item);
    }
}

}  // namespace

void FrameBuilder::Build(FrameData& frame, glm::ivec2 screenSize, std::uint64_t frameNumber,
                         float timeSeconds) {
    frame.frameNumber = frameNumber;
    frame.screenSize = glm::max(screenSize, glm::ivec2(1));
    frame.timeSeconds = timeSeconds;
    frame.quality = QualitySettings::Current();
    frame.cameras.clear();
    frame.canvasLines.clear();
    frame.stats = RenderStats{};
    Renderer::NoteDrawnFrame(frameNumber);
    BuildGlobals(frame);

    // A copy of the pointers is sorted, so the registry keeps its own order.
    std::vector<const Camera*> cameras(RenderRegistry::Get().cameras.Items().begin(),
                                       RenderRegistry::Get().cameras.Items().end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID().index < b->GetInstanceID().index;
    });
    for (const Camera* camera : cameras) {
        // The reference holds until the next emplace_back, which may move the vector, so a view is
        // finished before another is added.
        CameraFrame& view = frame.cameras.emplace_back();
        view.camera = camera;
        BuildCamera(frame, view);
    }
    CollectCanvasLines(frame);
    CountStats(frame);
}

// Blends night and day settings by "_IS_DAY": 0.25 takes a quarter of the day colour and three
// quarters of the night one. Dividing the fog density by a draw distance of 0.5 doubles it, and
// the floor of 0.1 caps the gain at ten times.
void FrameBuilder::BuildGlobals(FrameData& frame) {
    const RenderSettings& rs = RenderSettings::Current();
    const float day = std::clamp(Shader::GetGlobalFloat("_IS_DAY", 1.0f), 0.0f, 1.0f);
    frame.isDay = day;
    frame.wetness = std::clamp(Shader::GetGlobalFloat("_Wetness", 0.0f), 0.0f, 1.0f);
    frame.ambientSky = glm::mix(rs.ambientSkyNight, rs.ambientSkyDay, day);
    frame.ambientGround = glm::mix(rs.ambientGroundNight, rs.ambientGroundDay, day);
    frame.skyZenith = glm::mix(rs.skyZenithNight, rs.skyZenithDay, day);
    frame.skyHorizon = glm::mix(rs.skyHorizonNight, rs.skyHorizonDay, day);
    frame.fog = rs.fog;
    frame.fogColor = glm::mix(rs.fogColorNight, rs.fogColorDay, day);
    // A shorter draw distance thickens the fog alike, so the city fades out before it ends.
    frame.fogDensity = glm::mix(rs.fogDensityNight, rs.fogDensityDay, day) /
                       std::max(frame.quality.drawDistance, kShortestDrawDistance);
    // Cleared first, so a frame without a sun doesn't keep the light of the one before.
    frame.sunRadiance = glm::vec3(0.0f);
    if (const Light* sun = FindSun()) {
        frame.sunDirection = sun->transform().Forward();
        // A sun below the horizon lights nothing.
        const float elevation = std::clamp(-frame.sunDirection.y * 6.0f, 0.0f, 1.0f);
        // Full light is reached once the forward vector's y is -1/6 or less, a sun about 10
        // degrees up; at -0.1 the share is 0.6. Zero radiance also stops CollectShadowCasters.
        frame.sunRadiance = sun->Radiance() * elevation;
    }
}

// The viewport gives the aspect for the projection, and the collect steps read the matrices,
// position and far plane from the view, so they must run after those are set.
void FrameBuilder::BuildCamera(FrameData& frame, CameraFrame& view) {
    const Camera& camera = *view.camera;
    view.viewport = Viewport(camera, frame.screenSize);
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.ProjectionMatrixForAspect(
        static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w),
        DrawDistanceOf(camera, frame));
    view.position = camera.transform().Position();
    view.nearPlane = camera.nearClipPlane;
    view.farPlane =
        std::max(camera.farClipPlane * DrawDistanceOf(camera, frame), camera.nearClipPlane + 0.01f);
    view.target = camera.targetTexture.get();
    view.clearFlags = camera.clearFlags;
    view.background = camera.backgroundColor;
    view.fog = frame.fog && camera.allowFog;
    if (const auto& sky = RenderSettings::Current().skybox) view.skyTint = sky->color();
    CollectMeshes(frame, view);
    CollectLights(frame, view);
    CollectShadowCasters(frame, view);
    SpriteBuilder::AddSprites(frame, view);
}

void FrameBuilder::CollectMeshes(FrameData& frame, CameraFrame& view) {
    const Camera& camera = *view.camera;
    const Frustum frustum(view.projection * view.view);
    for (Renderer* renderer : RenderRegistry::Get().renderers.Items()) {
        if (renderer->Kind() != RendererKind::Mesh) continue;
        auto& meshRenderer = static_cast<MeshRenderer&>(*renderer);
        // Skipped before the counters, so these are neither visible nor culled in the stats. Other
        // renderers are counted once per camera: one seen by two cameras adds two.
        if (meshRenderer.combinedIntoBatch || !meshRenderer.mesh() ||
            meshRenderer.sharedMaterials().empty()) {
            continue;
        }
        const int layer = renderer->gameObject()->layer;
        const Bounds bounds = renderer->WorldBounds();
        if (!InMask(camera.cullingMask, layer) ||
            BeyondCullDistance(camera, DrawDistanceOf(camera, frame), layer, view.position,
                               bounds) ||
            !frustum.Intersects(bounds) ||
            TooSmallToSee(view, bounds, frame.quality.smallestDrawnPixels)) {
            ++frame.stats.culledRenderers;
            continue;
        }
        renderer->MarkVisible(frame.frameNumber);
        ++frame.stats.visibleRenderers;
        AddMeshItems(view, meshRenderer, bounds);
    }
    std::sort(view.opaque.begin(), view.opaque.end(), SortOpaque);
    // Stable, so blended items that compare equal keep the order they were collected in and don't
    // swap between frames.
    std::stable_sort(view.transparent.begin(), view.transparent.end(), SortTransparent);
}

void FrameBuilder::CollectLights(FrameData& frame, CameraFrame& view) {
    std::vector<std::pair<float, LightData>> candidates;
    for (const Light* light : RenderRegistry::Get().lights.Items()) {
        if (light->type == LightType::Directional) continue;
        if (!InMask(view.camera->cullingMask, light->gameObject()->layer)) continue;
        const glm::vec3 radiance = light->Radiance();
        if (glm::dot(radiance, glm::vec3(1.0f)) <= 1e-4f || light->range <= 0.0f) continue;
        LightData data;
        data.spot = light->type == LightType::Spot;
        data.position = light->transform().Position();
        data.direction = light->transform().Forward();
        data.radiance = radiance;
        data.range = light->range;
        // The angle spans the whole cone: 60 degrees gives an outer half angle of 30 and an inner
        // one of 22.5.
        const float half = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
        data.cosOuter = std::cos(half);
        data.cosInner = std::cos(half * 0.75f);
        // Distance to the edge of the light's reach: 50 m away with a range of 20 scores 30, 15 m
        // away with a range of 40 scores -25. Negative scores, with the camera inside the range,
        // sort first.
        const float score = glm::distance(view.position, data.position) - light->range;
        if (score > view.farPlane) continue;
        candidates.emplace_back(score, data);
    }
    // The limit holds for spots and points separately, so 4 allows up to 4 of either. A negative
    // setting counts as 0.
    const std::size_t keep = static_cast<std::size_t>(std::max(frame.quality.pixelLights, 0));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int spots = 0, points = 0;
    for (const auto& [score, data] : candidates) {
        int& count = data.spot ? spots : points;
        if (static_cast<std::size_t>(count) >= keep) continue;
        ++count;
        view.lights.push_back(data);
    }
}

void FrameBuilder::CollectShadowCasters(FrameData& frame, CameraFrame& view) {
    const QualityLevel& q = frame.quality;
    const Camera& camera = *view.camera;
    // Returning here leaves the view's shadows flag false and its caster list empty.
    if (q.shadowMapSize <= 0 || !camera.allowShadows || camera.targetTexture ||
        camera.orthographic || glm::dot(frame.sunRadiance, glm::vec3(1.0f)) <= 1e-3f) {
        return;
    }
    glm::vec3 forward = camera.transform().Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // The shadow box is shadowDistance wide and pushed ahead of the camera: for 100 m, half is 50
    // and the centre lies 30 m ahead, at height 0.
    const float half = q.shadowDistance * 0.5f;
    const glm::vec3 center = view.position + forward * (half * 0.6f);
    const glm::vec3 focus(center.x, 0.0f, center.z);
    const glm::vec3 dir = glm::normalize(frame.sunDirection);
    // The up vector must not be parallel to the light, so a nearly vertical sun uses Z instead of
    // Y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depth = 400.0f;
    const glm::mat4 lightView = glm::lookAtLH(focus - dir * (depth * 0.5f), focus, up);
    const glm::mat4 lightProj = glm::orthoLH_NO(-half, half, -half, half, 0.0f, depth);
    view.shadowViewProjection = lightProj * lightView;
    view.shadows = true;
    // Casters are tested against the light's box, not the camera's frustum, since an object out of
    // view can still throw its shadow into it.
    const Frustum box(view.shadowViewProjection);
    for (Renderer* renderer : RenderRegistry::Get().renderers.Items()) {
        if (renderer->Kind() != RendererKind::Mesh || !renderer->castShadows) continue;
        auto& meshRenderer = static_cast<MeshRenderer&>(*renderer);
        if (meshRenderer.combinedIntoBatch || !meshRenderer.mesh()) continue;
        const int layer = renderer->gameObject()->layer;
        const Bounds bounds = renderer->WorldBounds();
        if (!InMask(camera.cullingMask, layer) ||
            BeyondCullDistance(camera, DrawDistanceOf(camera, frame), layer, view.position,
                               bounds) ||
            !box.Intersects(bounds) ||
            TooSmallToSee(view, bounds, frame.quality.smallestDrawnPixels)) {
            continue;
        }
        const Mesh& mesh = *meshRenderer.mesh();
        const auto& materials = meshRenderer.sharedMaterials();
        for (int i = 0; i < mesh.SubMeshCount(); ++i) {
            // With no materials size() - 1 wraps to the largest value, so m is simply i, and the
            // next line gives null without indexing the list.
            const std::size_t m = std::min(static_cast<std::size_t>(i), materials.size() - 1);
            const Material* material = materials.empty() ? nullptr : materials[m].get();
            if (!material || material->IsTransparent() || mesh.GetSubMesh(i).indexCount == 0)
                continue;
            view.shadowCasters.push_back(DrawItem{
                &mesh, i, material, renderer->transform().LocalToWorldMatrix(), 0.0f, true});
        }
    }
    // One draw per sub-mesh; order by mesh so the back end binds less.
    std::sort(view.shadowCasters.begin(), view.shadowCasters.end(),
              [](const DrawItem& a, const DrawItem& b) {
                  return a.mesh->Id() != b.mesh->Id() ? a.mesh->Id() < b.mesh->Id()
                                                      : a.subMesh < b.subMesh;
              });
}

// The points are copied, so later changes to a line don't reach a frame already built.
void FrameBuilder::CollectCanvasLines(FrameData& frame) {
    for (const VectorLine* line : RenderRegistry::Get().vectorLines.Items()) {
        if (line->Is3D() || !line->active || !line->IsDrawn() || line->points2.size() < 2) continue;
        frame.canvasLines.push_back(CanvasLine{line->points2, line->lineWidth, line->color,
                                               line->texture, line->textureScale,
                                               line->lineType == VectorLine::LineType::Discrete});
    }
}

// Shadow casters add to both shadowDrawCalls and drawCalls, but not to the triangles. A view with
// 3 opaque items, 1 sprite batch, a skybox and 2 casters counts 7 draw calls, 2 of them for
// shadows.
void FrameBuilder::CountStats(FrameData& frame) {
    RenderStats& s = frame.stats;
    s.cameras = static_cast<int>(frame.cameras.size());
    for (const CameraFrame& view : frame.cameras) {
        const auto countItems = [&](const std::vector<DrawItem>& items) {
            for (const DrawItem& item : items)
                s.triangles += item.mesh->SubMeshTriangleCount(item.subMesh);
            s.drawCalls += static_cast<int>(items.size());
        };
        countItems(view.opaque);
        countItems(view.transparent);
        for (const SpriteBatch& batch : view.sprites) {
            s.triangles += static_cast<int>(batch.vertices.size() / 3);
            ++s.drawCalls;
        }
        if (view.clearFlags == CameraClearFlags::Skybox) ++s.drawCalls;
        s.shadowDrawCalls += static_cast<int>(view.shadowCasters.size());
        s.drawCalls += static_cast<int>(view.shadowCasters.size());
        s.lights += static_cast<int>(view.lights.size());
    }
}
