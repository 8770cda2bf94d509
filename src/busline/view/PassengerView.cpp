/*
 * Builds a figure for a passenger once at start, then poses and places it late in each frame. A
 * holder object carries the position, either the character's own or its place in the drawn bus,
 * and the figure below it carries only the vertical shift for sitting. The two are separate so
 * that the wheelchair, which hangs from the holder, stays on the floor while the figure is lowered
 * into it. The hip height measured while building drives the later sitting shifts.
 */
#include "busline/view/PassengerView.h"

#include <functional>
#include <string>

#include "busline/BusNPC.h"
#include "platform/animation/Animator.h"
#include "platform/math/Rotations.h"
#include "platform/render/FigureAnimator.h"
#include "platform/render/FigureGeometry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"

namespace {

/// Seat height of a wheelchair above the floor, metres.
constexpr float kWheelchairSeatMetres = 0.5f;

const glm::vec4 kSkins[] = {{0.93f, 0.76f, 0.64f, 1},
                            {0.86f, 0.68f, 0.55f, 1},
                            {0.7f, 0.52f, 0.38f, 1},
                            {0.52f, 0.37f, 0.26f, 1},
                            {0.38f, 0.26f, 0.18f, 1}};
const glm::vec4 kShirts[] = {{0.8f, 0.2f, 0.2f, 1},    {0.2f, 0.5f, 0.3f, 1},
                             {0.9f, 0.8f, 0.3f, 1},    {0.3f, 0.3f, 0.6f, 1},
                             {0.6f, 0.4f, 0.7f, 1},    {0.95f, 0.95f, 0.92f, 1},
                             {0.15f, 0.55f, 0.75f, 1}, {0.85f, 0.5f, 0.2f, 1}};
const glm::vec4 kTrousers[] = {{0.2f, 0.2f, 0.25f, 1},
                               {0.15f, 0.22f, 0.4f, 1},
                               {0.4f, 0.33f, 0.25f, 1},
                               {0.3f, 0.3f, 0.3f, 1}};
const glm::vec4 kHair[] = {{0.1f, 0.08f, 0.06f, 1},
                           {0.25f, 0.17f, 0.1f, 1},
                           {0.55f, 0.4f, 0.2f, 1},
                           {0.75f, 0.6f, 0.35f, 1}};
const glm::vec4 kGreyHair(0.78f, 0.78f, 0.76f, 1.0f);

// Wraps the key round the list, so a palette can grow or shrink without touching the callers; the
// list must not be empty.
template <class T, std::size_t N>
const T& Pick(const T (&list)[N], std::size_t key) {
    return list[key % N];
}

std::shared_ptr<Mesh> BuildWheelchair() {
    MeshBuilder b;
    b.SetColor(glm::vec4(0.2f, 0.22f, 0.25f, 1.0f));
    // Each wheel's axle height equals its radius (0.3 and 0.08), so both pairs touch the floor at
    // y = 0. Change the two numbers together.
    for (float side : {-1.0f, 1.0f}) {
        b.AddCylinderBetween(glm::vec3(side * 0.3f, 0.3f, -0.1f),
                             glm::vec3(side * 0.34f, 0.3f, -0.1f), 0.3f, 14);
        b.AddCylinderBetween(glm::vec3(side * 0.22f, 0.08f, 0.32f),
                             glm::vec3(side * 0.25f, 0.08f, 0.32f), 0.08f, 8);
    }
    b.SetColor(glm::vec4(0.1f, 0.3f, 0.55f, 1.0f));
    b.AddBox(glm::vec3(0.0f, kWheelchairSeatMetres - 0.03f, 0.0f), glm::vec3(0.48f, 0.06f, 0.45f));
    b.AddBox(glm::vec3(0.0f, kWheelchairSeatMetres + 0.25f, -0.24f), glm::vec3(0.48f, 0.5f, 0.05f));
    return b.Build("Wheelchair");
}

}  // namespace

void PassengerView::Start() {
    npc_ = GetComponent<BusNPC>();
    animator_ = GetComponent<Animator>();
    BuildFigure();
}

void PassengerView::BuildFigure() {
    const BusNPC* npc = npc_.Get();
    // The look comes from the object's name alone, so a pooled character keeps its looks each time
    // it is used again, and two objects with the same name look alike.
    const std::size_t key = std::hash<std::string>{}(gameObject()->name);
    FigureStyle look;
    // The remainder runs from 0 to 96, which gives heights from 1.58 m to 1.88 m; a remainder of
    // 48 gives 1.73 m.
    look.heightMetres = 1.58f + 0.3f * static_cast<float>(key % 97u) / 96.0f;
    // Each palette reads the key from a different bit, so that skin, shirt, trousers and hair do
    // not change in step. With four entries each, trousers use bits 11 and 12, and hair uses bits
    // 13 and 14.
    look.skinColor = Pick(kSkins, key >> 3);
    look.shirtColor = Pick(kShirts, key >> 7);
    look.trousersColor = Pick(kTrousers, key >> 11);
    look.hairColor = Pick(kHair, key >> 13);
    // Must come before the figure is built, since the style is read there. Elderly passengers end
    // up between 1.50 m and 1.80 m.
    if (npc && npc->isOld) {
        look.hairColor = kGreyHair;
        look.heightMetres -= 0.08f;
    }
    const FigureParts parts = FigureGeometry::BuildFigure(look);
    hipHeight_ = parts.leftHip.y;
    holder_ = GameObject::Create("PassengerView", transform());
    figure_ = FigureGeometry::Spawn(parts, MaterialLibrary::Get("Painted"), holder_->transform());
    pose_ = figure_->AddComponent<FigureAnimator>();
    // Only the part named "Body" casts a shadow. The wheelchair is not under the figure, so this
    // loop does not reach it.
    for (MeshRenderer* r : figure_->GetComponentsInChildren<MeshRenderer>(true))
        r->castShadows = r->gameObject()->name == "Body";
    if (npc && npc->isOnWheel) {
        wheelchair_ = GameObject::Create("Wheelchair", holder_->transform());
        auto* chair = wheelchair_->AddComponent<MeshRenderer>();
        chair->SetMesh(BuildWheelchair());
        chair->SetSharedMaterial(MaterialLibrary::Get("Painted"));
    }
}

void PassengerView::FollowDrawnBus() {
    // Riding, the character hangs below the bus's root; the bus is drawn
    // between physics steps, so the figure goes with the drawn bus.
    const Vehicle* bus = GetComponentInParent<Vehicle>();
    BusView* view = bus ? bus->GetComponent<BusView>() : nullptr;
    if (!view) {
        // Off the bus, the holder goes back onto the character; otherwise the offset from the last
        // ride would remain. The quaternion lists w first, so this is no rotation.
        holder_->transform().SetLocalPosition(glm::vec3(0.0f));
        holder_->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    // The view's pose is brought up to date before its root's matrix is read below.
    view->UpdatePose();
    // Read from right to left: the character's world pose is turned into a pose relative to the
    // bus's root, then placed at the drawn root. With no rotation, a rider at z = 12 in a bus at z
    // = 10 sits 2 m ahead, so a bus drawn at z = 9.8 puts the figure at 11.8.
    const glm::mat4 drawn = view->ViewRoot()->LocalToWorldMatrix() *
                            glm::inverse(bus->transform().LocalToWorldMatrix()) *
                            transform().LocalToWorldMatrix();
    holder_->transform().SetPositionAndRotation(glm::vec3(drawn[3]),
                                                glm::normalize(glm::quat_cast(glm::mat3(drawn))));
}

void PassengerView::LateUpdate() {
    if (!figure_) return;
    FollowDrawnBus();
    const Animator* animator = animator_.Get();
    const std::string state = animator ? animator->CurrentStateName() : "Idle";
    const bool inChair = wheelchair_ != nullptr;
    FigureAnimator::Pose pose = FigureAnimator::Pose::Stand;
    float lift = 0.0f;
    // The chair wins over any animation state, so its user stays seated while the character walks
    // or climbs. With hips at 0.9 m the figure shifts by 0.5 - 0.9 = -0.4 m, which brings them to
    // the seat. A state not named in the branches below leaves the figure standing.
    if (inChair) {
        pose = FigureAnimator::Pose::Sit;
        lift = kWheelchairSeatMetres - hipHeight_;
    } else if (state == "Walk") {
        pose = FigureAnimator::Pose::Walk;
    } else if (state == "Stairs") {
        pose = FigureAnimator::Pose::Climb;
    } else if (state == "SittingIdle" || state == "StandToSit") {
        // Seated riders stand on the seat's point: the hips go there.
        pose = FigureAnimator::Pose::Sit;
        lift = -hipHeight_;
    }
    pose_->pose = pose;
    figure_->transform().SetLocalPosition(glm::vec3(0.0f, lift, 0.0f));
}
