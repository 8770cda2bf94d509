/*
 * Draws a driving course out of simple coloured shapes: the yard's pad, then a gate, cone or bay
 * for each matching component found among the children. Sizes and ground height come from each
 * object's box collider, so the drawing follows the trigger that is already there. Each Draw
 * method gathers its shapes in one MeshBuilder and hands them to Painted, which makes a single
 * child part of them. Everything is drawn from Start, so later changes to the pad fields or the
 * colliders do not alter the meshes.
 */
#include "busline/view/LevelCourseView.h"

#include <algorithm>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "core/Obstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/RoadGeometry.h"
#include "platform/runtime/GameObject.h"

namespace {

const glm::vec4 kGateRed(0.86f, 0.12f, 0.1f, 1.0f);
const glm::vec4 kGateWhite(0.95f, 0.95f, 0.95f, 1.0f);
const glm::vec4 kConeOrange(1.0f, 0.45f, 0.05f, 1.0f);
const glm::vec4 kPadGrey(0.32f, 0.32f, 0.34f, 1.0f);
const glm::vec4 kApronGreen(0.36f, 0.62f, 0.24f, 1.0f);
/// The grass round the yard's pad, metres beyond its edge.
constexpr float kApronMetres = 250.0f;
/// Stripes on a post, and the banner's lift above the ground, metres.
constexpr int kPostStripes = 6;
constexpr int kRoundSegments = 10;
/// Markings lie this far above the ground or the pad, metres.
constexpr float kMarkingLiftMetres = 0.02f;
constexpr float kPadLiftMetres = 0.01f;
constexpr float kPadEdgeMetres = 0.3f;

// Without a collider the size is zero, which puts the ground at the object's own origin and gives
// a gate or bay no width.
glm::vec3 TriggerSize(const GameObject& object) {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    return box ? box->Size() : glm::vec3(0.0f);
}

GameObject* Painted(Transform& parent, const char* name, const MeshBuilder& b,
                    const char* material) {
    GameObject* part =
        ModelParts::Part(parent, name, b.Build(name), {MaterialLibrary::Get(material)});
    return part;
}

}  // namespace

void LevelCourseView::Start() {
    DrawPad();
    for (LevelCheckpoint* gate : GetComponentsInChildren<LevelCheckpoint>(true))
        DrawGate(*gate->gameObject(), TriggerSize(*gate->gameObject()).x);
    for (Obstacle* cone : GetComponentsInChildren<Obstacle>(true))
        DrawCone(*cone->gameObject());
    for (LevelFinish* bay : GetComponentsInChildren<LevelFinish>(true)) {
        const glm::vec3 size = TriggerSize(*bay->gameObject());
        DrawBay(*bay->gameObject(), glm::vec2(size.x, size.z));
    }
}

void LevelCourseView::DrawGate(GameObject& gate, float widthMetres) {
    // An existing posts child is reused, so the drawing hangs under the object that already bears
    // that name; otherwise one is made.
    Transform* posts = gate.transform().Find(LevelCheckpoint::kPostsName);
    if (!posts)
        posts = &GameObject::Create(LevelCheckpoint::kPostsName, gate.transform())->transform();
    // The trigger's middle stands at half its height: the posts stand on
    // the ground below it.
    const float groundY = -TriggerSize(gate).y * 0.5f;
    const float half = widthMetres * 0.5f;
    // The stripe height is derived from the post height, so the stripes fill the post exactly.
    // With six of them the lowest is red and the topmost white.
    const float stripe = kPostHeightMetres / kPostStripes;
    MeshBuilder b;
    for (const float x : {-half, half}) {
        for (int i = 0; i < kPostStripes; ++i) {
            b.SetColor(i % 2 == 0 ? kGateRed : kGateWhite);
            b.AddCylinder(glm::vec3(x, groundY + stripe * i, 0.0f), kPostRadiusMetres, stripe,
                          kRoundSegments);
        }
    }
    // The banner across the top, red with a white band, the way to drive
    // through shown by an arrow painted on the ground.
    b.SetColor(kGateRed);
    // The box is placed by its centre, so half the banner's height is taken off to bring its top
    // level with the posts.
    b.AddBox(glm::vec3(0.0f, groundY + kPostHeightMetres - kBannerHeightMetres * 0.5f, 0.0f),
             glm::vec3(widthMetres, kBannerHeightMetres, 0.1f));
    b.SetColor(kGateWhite);
    // Slightly deeper than the red box (0.12 against 0.1), so the band stands 0.01 proud on both
    // faces instead of sharing a surface with it.
    b.AddBox(glm::vec3(0.0f, groundY + kPostHeightMetres - kBannerHeightMetres * 0.5f, 0.0f),
             glm::vec3(widthMetres * 0.9f, kBannerHeightMetres * 0.3f, 0.12f));
    const float arrowY = groundY + kMarkingLiftMetres;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The arrow points along the gate's +z: the head runs from z 0.2 to its tip at 1.6, and the
    // shaft below starts at -1.4 and meets the head at 0.2.
    b.AddTriangleFacing(glm::vec3(-1.0f, arrowY, 0.2f), glm::vec3(0.0f, arrowY, 1.6f),
                        glm::vec3(1.0f, arrowY, 0.2f), up);
    b.AddQuadFacing(glm::vec3(-0.35f, arrowY, -1.4f), glm::vec3(-0.35f, arrowY, 0.2f),
                    glm::vec3(0.35f, arrowY, 0.2f), glm::vec3(0.35f, arrowY, -1.4f), up);
    Painted(*posts, "GatePosts", b, "Painted");
}

void LevelCourseView::DrawCone(GameObject& cone) {
    const float groundY = -TriggerSize(cone).y * 0.5f;
    MeshBuilder b;
    b.SetColor(kConeOrange);
    b.AddBox(glm::vec3(0.0f, groundY + 0.02f, 0.0f), glm::vec3(0.45f, 0.04f, 0.45f));
    // The cone starts at 0.04, the top of the base plate, whose centre is at 0.02 and whose height
    // is 0.04.
    b.AddCone(glm::vec3(0.0f, groundY + 0.04f, 0.0f), kConeRadiusMetres, kConeHeightMetres,
              kRoundSegments);
    b.SetColor(kGateWhite);
    b.AddCylinder(glm::vec3(0.0f, groundY + 0.36f, 0.0f), kConeRadiusMetres * 0.56f, 0.1f,
                  kRoundSegments);
    Painted(cone.transform(), "Cone", b, "Painted");
}

// The y of sizeMetres is the bay's length along z, not a height.
void LevelCourseView::DrawBay(GameObject& bay, const glm::vec2& sizeMetres) {
    const float groundY = -TriggerSize(bay).y * 0.5f + kMarkingLiftMetres;
    const float hx = sizeMetres.x * 0.5f;
    const float hz = sizeMetres.y * 0.5f;
    const float w = kBayLineMetres;
    MeshBuilder b;
    b.SetColor(kGateWhite);
    // Both sides and the far end (+z), the near end open.
    b.AddBox(glm::vec3(-hx, groundY, 0.0f), glm::vec3(w, 0.01f, sizeMetres.y));
    b.AddBox(glm::vec3(hx, groundY, 0.0f), glm::vec3(w, 0.01f, sizeMetres.y));
    // The side lines are centred on the trigger's edges, so each reaches half a line width beyond
    // them. The extra w lets this bar cover both outer corners.
    b.AddBox(glm::vec3(0.0f, groundY, hz), glm::vec3(sizeMetres.x + w, 0.01f, w * 3.0f));
    // A "P" in the bay: its stem and bowl in bars.
    const float p = std::min(hx, hz) * 0.8f;
    b.SetColor(RoadGeometry::kYellow);
    b.AddBox(glm::vec3(-p * 0.4f, groundY, 0.0f), glm::vec3(w * 2.0f, 0.01f, p * 2.0f));
    b.AddBox(glm::vec3(0.0f, groundY, p), glm::vec3(p * 0.8f, 0.01f, w * 2.0f));
    b.AddBox(glm::vec3(0.0f, groundY, 0.0f), glm::vec3(p * 0.8f, 0.01f, w * 2.0f));
    b.AddBox(glm::vec3(p * 0.4f, groundY, p * 0.5f), glm::vec3(w * 2.0f, 0.01f, p));
    GameObject* marking = Painted(bay.transform(), "BayMarking", b, "Painted");
    marking->GetComponent<MeshRenderer>()->castShadows = false;
}

void LevelCourseView::DrawPad() {
    // Both sides must be positive; otherwise neither the pad nor its grass is drawn.
    if (padSize.x <= 0.0f || padSize.y <= 0.0f) return;
    MeshBuilder b;
    // The yard lies beyond the town's fields: its own grass round it.
    b.SetColor(kApronGreen);
    // The grass has its top at height 0 and the pad lies on it, with its top at 0.01, so the two
    // surfaces never coincide. A pad 40 wide gets grass 540 wide, 250 on each side.
    b.AddBox(glm::vec3(padCentre.x, -kPadLiftMetres * 0.5f, padCentre.y),
             glm::vec3(padSize.x + 2.0f * kApronMetres, kPadLiftMetres,
                       padSize.y + 2.0f * kApronMetres));
    b.SetColor(kPadGrey);
    b.AddBox(glm::vec3(padCentre.x, kPadLiftMetres * 0.5f, padCentre.y),
             glm::vec3(padSize.x, kPadLiftMetres, padSize.y));
    b.SetColor(kGateWhite);
    // The edge lines are 0.01 thick, so a centre 0.005 above the pad rests them on its surface.
    const float y = kPadLiftMetres + 0.005f;
    const glm::vec2 h = padSize * 0.5f;
    // Each pass draws one line along z and one along x, at the low edges first and then at the
    // high ones. As with padCentre, the y of h is measured along z.
    for (const float side : {-1.0f, 1.0f}) {
        b.AddBox(glm::vec3(padCentre.x + side * h.x, y, padCentre.y),
                 glm::vec3(kPadEdgeMetres, 0.01f, padSize.y));
        b.AddBox(glm::vec3(padCentre.x, y, padCentre.y + side * h.y),
                 glm::vec3(padSize.x, 0.01f, kPadEdgeMetres));
    }
    GameObject* pad = Painted(transform(), "YardPad", b, "Painted");
    pad->GetComponent<MeshRenderer>()->castShadows = false;
}
