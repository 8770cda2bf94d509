/*
 * Builds the blended geometry one camera sees: ribbons for lines, streaks for particles and quads
 * for lens flares. AddSprites walks the shared RenderRegistry, filters by layer mask, tests
 * renderers and flares against the frustum, and passes each survivor to an Add function that
 * writes plain triangles into a SpriteBatch in view.sprites. Each batch of lines or particles gets
 * one distance, by which the list is sorted; the flares join only after the sort.
 */
#include "platform/render/detail/SpriteBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LensFlare.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VectorLine.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/runtime/GameObject.h"

namespace {

// Bit n of the mask stands for layer n, so mask 5 shows layers 0 and 2. The layer must be 0 to 31,
// as a wider shift is undefined.
bool InMask(std::uint32_t mask, int layer) {
    return (mask >> layer) & 1u;
}

// Corners run around the quad; the first two take colorA and the last two colorB. The two
// triangles share the diagonal from corner 0 to corner 2.
void PushQuad(std::vector<SpriteVertex>& out, const glm::vec3 corners[4], const glm::vec2 uvs[4],
              const glm::vec4& colorA, const glm::vec4& colorB) {
    const glm::vec4 colors[4] = {colorA, colorA, colorB, colorB};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int k : kOrder)
        out.push_back(SpriteVertex{corners[k], uvs[k], colors[k]});
}

/// Where the camera looks from, for turning a ribbon at `point` to face it.
glm::vec3 ViewDirection(const CameraFrame& view, const glm::vec3& point) {
    // Orthographic view rays are parallel, so the camera's forward holds for every point.
    if (view.camera->orthographic) return view.camera->transform().Forward();
    const glm::vec3 d = point - view.position;
    // A point at the camera itself has no direction and cannot be normalised.
    return glm::length(d) > 1e-4f ? glm::normalize(d) : view.camera->transform().Forward();
}

/// World metres covered by one pixel of the camera's output at `point`.
float MetresPerPixel(const CameraFrame& view, const glm::vec3& point) {
    const Camera& c = *view.camera;
    const float pixels = static_cast<float>(std::max(view.viewport.w, 1));
    // orthographicSize is half the visible height: 5 over 1000 pixels gives 0.01 m.
    if (c.orthographic) return 2.0f * c.orthographicSize / pixels;
    // Depth is measured along the view axis, not as straight distance. The near plane as lower
    // limit keeps points behind the camera from giving negative widths. At depth 10 with a 90
    // degree field of view and 1000 pixels, a pixel covers 0.02 m.
    const float depth =
        std::max(glm::dot(point - view.position, c.transform().Forward()), c.nearClipPlane);
    return 2.0f * depth * std::tan(glm::radians(c.fieldOfView) * 0.5f) / pixels;
}

// A flat ribbon lies horizontally instead of turning to the camera. A repeatMetres of 0 stretches
// the texture once over the whole length.
struct RibbonStyle {
    bool flat = false;
    bool discrete = false;
    float repeatMetres = 0.0f;
};

/// A ribbon through `points`; width(i) and color(i) give each point's.
template <class WidthAt, class ColorAt>
void AddRibbon(const CameraFrame& view, const std::vector<glm::vec3>& points,
               const RibbonStyle& style, WidthAt widthAt, ColorAt colorAt,
               std::vector<SpriteVertex>& out) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Running length at each point: points 3 m and then 2 m apart give 0, 3, 5. With a repeat of 2
    // m, u becomes 0, 1.5, 2.5; without one it is 0, 0.6, 1.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    const float total = std::max(along.back(), 1e-4f);
    const auto sideAt = [&](std::size_t i, const glm::vec3& dir) {
        const glm::vec3 facing = style.flat ? glm::vec3(0, -1, 0) : ViewDirection(view, points[i]);
        const glm::vec3 s = glm::cross(dir, facing);
        // A segment that points straight along the facing direction has no sideways direction, so
        // a fixed axis stands in.
        return glm::length(s) > 1e-6f ? glm::normalize(s) : glm::vec3(1, 0, 0);
    };
    const auto uvAt = [&](std::size_t i, float v) {
        const float u =
            style.repeatMetres > 0.0f ? along[i] / style.repeatMetres : along[i] / total;
        return glm::vec2(u, v);
    };
    const std::size_t step = style.discrete ? 2 : 1;
    for (std::size_t i = 0; i + 1 < n; i += step) {
        const glm::vec3 dir = points[i + 1] - points[i];
        // Repeated points make a segment without direction, which cannot be normalised.
        if (glm::length(dir) < 1e-5f) continue;
        glm::vec3 sideA = sideAt(i, glm::normalize(dir)),
                  sideB = sideAt(i + 1, glm::normalize(dir));
        // At a shared point both neighbouring segments average the same two sides, so their edges
        // meet in a mitre. Discrete pairs share no points and keep square ends.
        if (!style.discrete && i > 0)
            sideA = glm::normalize(sideA + sideAt(i, glm::normalize(points[i] - points[i - 1])));
        if (!style.discrete && i + 2 < n)
            sideB = glm::normalize(sideB +
                                   sideAt(i + 1, glm::normalize(points[i + 2] - points[i + 1])));
        const float wa = widthAt(i) * 0.5f, wb = widthAt(i + 1) * 0.5f;
        // The order suits PushQuad: corners 0 and 1 lie at point i and take its colour, 2 and 3 at
        // the next point.
        const glm::vec3 corners[4] = {points[i] - sideA * wa, points[i] + sideA * wa,
                                      points[i + 1] + sideB * wb, points[i + 1] - sideB * wb};
        const glm::vec2 uvs[4] = {uvAt(i, 0.0f), uvAt(i, 1.0f), uvAt(i + 1, 1.0f),
                                  uvAt(i + 1, 0.0f)};
        PushQuad(out, corners, uvs, colorAt(i), colorAt(i + 1));
    }
}

void AddLineRenderer(CameraFrame& view, LineRenderer& line) {
    const std::vector<glm::vec3> points = line.WorldPositions();
    if (points.size() < 2 || !line.sharedMaterial()) return;
    SpriteBatch batch;
    batch.kind = ShaderKind::Line;
    // The batch keeps a bare pointer, so the material must live until the batch is drawn.
    batch.material = line.sharedMaterial().get();
    batch.texture = batch.material->mainTexture();
    batch.tint = batch.material->color();
    // At least 1 after the size check above. Width and colour blend by point index, not by length:
    // the third of five points gets the halfway value however the points are spaced.
    const float last = static_cast<float>(points.size() - 1);
    const RibbonStyle style{line.alignment == LineAlignment::Flat, false, line.textureRepeatMetres};
    AddRibbon(
        view, points, style,
        [&](std::size_t i) {
            return glm::mix(line.startWidth, line.endWidth, static_cast<float>(i) / last);
        },
        [&](std::size_t i) {
            return glm::mix(line.startColor, line.endColor, static_cast<float>(i) / last);
        },
        batch.vertices);
    batch.distance = glm::distance(view.position, line.WorldBounds().Center());
    view.sprites.push_back(std::move(batch));
}

// lineWidth is in pixels and is converted to metres at each point, so the line keeps its thickness
// on screen as it recedes.
void AddVectorLine(CameraFrame& view, const VectorLine& line) {
    if (line.points3.size() < 2) return;
    SpriteBatch batch;
    batch.kind = ShaderKind::Line;
    batch.texture = line.texture;
    const float repeat = line.texture ? line.lineWidth * std::max(line.textureScale, 1e-3f) : 0.0f;
    // The texture repeat uses the scale at the first point for the whole line: width 4 and texture
    // scale 3 make 12 pixels, or 0.24 m at 0.02 m per pixel.
    const float metresPerPixel = MetresPerPixel(view, line.points3.front());
    const RibbonStyle style{false, line.lineType == VectorLine::LineType::Discrete,
                            repeat * metresPerPixel};
    AddRibbon(
        view, line.points3, style,
        [&](std::size_t i) { return line.lineWidth * MetresPerPixel(view, line.points3[i]); },
        [&](std::size_t) { return line.color; }, batch.vertices);
    // Distance 0 sorts behind every farther batch, so these lines are drawn over the other
    // sprites.
    batch.distance = 0.0f;
    view.sprites.push_back(std::move(batch));
}

void AddParticles(const FrameData& frame, CameraFrame& view, ParticleSystem& system) {
    if (system.particleCount() == 0 || !system.sharedMaterial()) return;
    SpriteBatch batch;
    batch.kind = ShaderKind::Particle;
    batch.material = system.sharedMaterial().get();
    batch.texture = batch.material->mainTexture();
    // Doubled, so a stored tint of 0.5 leaves the colour unchanged.
    batch.tint = batch.material->GetColor("_TintColor") * 2.0f;
    const auto& particles = system.particles();
    // Rounds up, so 5 particles at density 0.5 show 3, and a density just above zero still shows
    // one. The first ones in the list are kept.
    const std::size_t shown =
        static_cast<std::size_t>(std::ceil(static_cast<float>(particles.size()) *
                                           std::clamp(frame.quality.particleDensity, 0.0f, 1.0f)));
    const float half = system.startSize * 0.5f;
    for (std::size_t k = 0; k < shown; ++k) {
        const ParticleSystem::Particle& p = particles[k];
        // The streak trails behind the motion: 10 m/s with a stretch of 0.05 puts the tail 0.5 m
        // back.
        const glm::vec3 tail = p.position - p.velocity * system.stretch;
        glm::vec3 dir = p.position - tail;
        if (glm::length(dir) < system.startSize) dir = glm::vec3(0, system.startSize, 0);
        const glm::vec3 side =
            glm::normalize(glm::cross(dir, ViewDirection(view, p.position))) * half;
        // Seen exactly end-on, the cross product is zero and normalising it gives NaN; such a
        // particle is left out.
        if (!std::isfinite(side.x)) continue;
        const glm::vec3 corners[4] = {tail - side, tail + side, p.position + side,
                                      p.position - side};
        static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Fades over the last quarter second of life: with 0.1 s left the factor is 0.4.
        const float fade = std::clamp((p.lifetime - p.age) * 4.0f, 0.0f, 1.0f);
        glm::vec4 c = system.startColor;
        c.w *= fade;
        // The tail end gets 40 percent of the head's alpha.
        PushQuad(batch.vertices, corners, uvs, c * glm::vec4(1, 1, 1, 0.4f), c);
    }
    batch.distance = glm::distance(view.position, system.transform().Position());
    // A density of 0 can leave no vertices, and an empty batch is not added.
    if (!batch.vertices.empty()) view.sprites.push_back(std::move(batch));
}

void AddFlares(const FrameData& frame, CameraFrame& view, const Frustum& frustum) {
    if (!frame.quality.flares) return;
    SpriteBatch batch;
    batch.kind = ShaderKind::Flare;
    batch.blend = BlendMode::Additive;
    // The first two rows of the view matrix's rotation are the camera's right and up axes in world
    // space, so the quads lie parallel to the screen.
    const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    for (const LensFlare* flare : RenderRegistry::Get().flares.Items()) {
        if (flare->brightness <= 1e-3f ||
            !InMask(view.camera->cullingMask, flare->gameObject()->layer))
            continue;
        const glm::vec3 p = flare->transform().Position();
        const float distance = glm::distance(p, view.position);
        // From 1 at fadeStartMetres down to 0 at fadeEndMetres: with 100 and 300, a flare 150 m
        // away gets 0.75. The minimum span of 1 m avoids dividing by zero when both are equal.
        const float fade =
            1.0f - std::clamp((distance - flare->fadeStartMetres) /
                                  std::max(flare->fadeEndMetres - flare->fadeStartMetres, 1.0f),
                              0.0f, 1.0f);
        if (fade <= 0.0f || !frustum.Contains(p)) continue;
        // For a directional flare, the cosine between its forward and the way to the camera sets
        // the strength: full from 0.3 up, half at 0.1, gone at -0.1, which is slightly behind the
        // lamp.
        const float facing =
            flare->directional
                ? std::clamp((glm::dot(flare->transform().Forward(), view.position - p) /
                                  std::max(distance, 1e-3f) +
                              0.1f) *
                                 2.5f,
                             0.0f, 1.0f)
                : 1.0f;
        if (facing <= 0.0f) continue;
        // Half the edge length. Size grows with the square root of brightness, so 4 doubles it and
        // more adds nothing; the alpha below already stops growing at 1.
        const float size = flare->sizeMetres * std::sqrt(std::min(flare->brightness, 4.0f)) * 0.5f;
        // Pulled a little towards the camera so the lamp's own glass does not hide it.
        const glm::vec3 c = p - ViewDirection(view, p) * std::min(0.25f, distance * 0.2f);
        const glm::vec3 corners[4] = {c - right * size - up * size, c - right * size + up * size,
                                      c + right * size + up * size, c + right * size - up * size};
        static const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        glm::vec4 color = flare->color;
        color.w *= std::min(flare->brightness, 1.0f) * fade * facing;
        PushQuad(batch.vertices, corners, uvs, color, color);
    }
    if (!batch.vertices.empty()) view.sprites.push_back(std::move(batch));
}

}  // namespace

// Appends to view.sprites, so the view's camera, matrices, position and viewport must be filled in
// beforehand.
void SpriteBuilder::AddSprites(FrameData& frame, CameraFrame& view) {
    const Frustum frustum(view.projection * view.view);
    const std::uint32_t mask = view.camera->cullingMask;
    for (Renderer* renderer : RenderRegistry::Get().renderers.Items()) {
        if (renderer->Kind() == RendererKind::Mesh) continue;
        if (!InMask(mask, renderer->gameObject()->layer) ||
            !frustum.Intersects(renderer->WorldBounds()))
            continue;
        // Marked before the Add functions look at the content, so a line without a material still
        // counts as visible.
        renderer->MarkVisible(frame.frameNumber);
        // Whatever is neither Mesh nor Line is cast to ParticleSystem, so a new RendererKind needs
        // its own branch here.
        if (renderer->Kind() == RendererKind::Line) {
            AddLineRenderer(view, static_cast<LineRenderer&>(*renderer));
        } else {
            AddParticles(frame, view, static_cast<ParticleSystem&>(*renderer));
        }
    }
    for (const VectorLine* line : RenderRegistry::Get().vectorLines.Items()) {
        // Vector lines get no frustum test, only the flags and the layer mask.
        if (line->Is3D() && line->active && line->IsDrawn() && InMask(mask, line->layer))
            AddVectorLine(view, *line);
    }
    // Blended sprites far to near, then the additive flares on top.
    std::stable_sort(
        view.sprites.begin(), view.sprites.end(),
        [](const SpriteBatch& a, const SpriteBatch& b) { return a.distance > b.distance; });
    // The flare batch is never given a distance, so it must be added after the sort to stay last.
    AddFlares(frame, view, frustum);
}
