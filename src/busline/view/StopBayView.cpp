#include "busline/view/StopBayView.h"

#include <cmath>
#include <vector>

#include "busline/BusStop.h"
#include "busline/BusStopMark.h"
#include "busline/TerminalStopMark.h"
#include "platform/math/Rotations.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Polyline.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RoadGeometry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {

/// The bay lies over the street's own markings: lifted a little more, so
/// yellow never flickers against white.
constexpr float kBayLiftMetres = 0.015f;
constexpr float kEndBarMetres = 0.4f;
constexpr float kKerbHeightMetres = 0.15f;
/// The fill lies under the marking's lines and letters, metres.
constexpr float kFillLiftMetres = 0.01f;
const glm::vec4 kFillColor(0.55f, 0.36f, 0.06f, 1.0f);
/// The marker's four faces and the glow of its material.
constexpr int kMarkerFaces = 4;
const glm::vec4 kMarkerGlow(1.0f, 0.78f, 0.1f, 1.0f);
/// Street furniture in the stop's frame (x from the kerb, z along the
/// traffic), metres.
constexpr float kSignFromKerbMetres = 0.6f;
constexpr float kSignAlongMetres = 11.0f;
constexpr float kShelterLengthMetres = 4.5f;
constexpr float kShelterAlongMetres = 6.0f;

}  // namespace

void StopBayView::Awake() {
    stop_ = GetComponent<BusStop>();
    if (const BusStop* stop = stop_.Get()) BuildStreetFurniture(*stop);
}

void StopBayView::Start() {
    const BusStop* stop = stop_.Get();
    if (!stop) return;
    GameObject* bay = stop->collider.Get();
    if (!bay) return;
    if (const BusStopMark* mark = bay->GetComponent<BusStopMark>()) {
        top_ = mark->top;
        bottom_ = mark->bottom;
    } else if (const TerminalStopMark* terminal = bay->GetComponent<TerminalStopMark>()) {
        top_ = terminal->top;
        bottom_ = terminal->bottom;
    }
    BuildMarking();
}

void StopBayView::BuildStreetFurniture(const BusStop& stop) {
    // The stop's frame: +z along the traffic, the road to its left (−x),
    // the pavement to its right.
    // The sign stands at the kerb by the bay's far end, facing the
    // arriving bus; the shelter behind the waiting passengers opens to
    // the road.
    const auto painted = MaterialLibrary::Get("Painted");
    ModelParts::Part(transform(), "StopSign", PropGeometry::BuildBusStopSign(), {painted},
                     glm::vec3(kSignFromKerbMetres, kKerbHeightMetres, kSignAlongMetres), 0.0f);
    if (stop.isTerminal) return;
    ModelParts::Part(transform(), "Shelter", PropGeometry::BuildBusShelter(kShelterLengthMetres),
                     {painted, MaterialLibrary::Get("Glass")},
                     glm::vec3(kShelterSetbackMetres, kKerbHeightMetres, kShelterAlongMetres),
                     90.0f);
}

glm::vec2 StopBayView::PieceSpan() const {
    const GameObject* top = top_.Get();
    const GameObject* bottom = bottom_.Get();
    return glm::vec2(top ? top->transform().LocalPosition().x : 0.0f,
                     bottom ? bottom->transform().LocalPosition().x : 0.0f);
}

void StopBayView::BuildMarking() {
    const BusStop* stop = stop_.Get();
    GameObject* bay = stop ? stop->collider.Get() : nullptr;
    if (!bay || !top_ || !bottom_) return;
    if (marking_) GameObject::Destroy(marking_);
    markedSpan_ = PieceSpan();
    // In the bay's frame the bus drives towards −x, from the top piece to
    // the bottom one.
    const glm::vec3 lift(0.0f, kBayLiftMetres, 0.0f);
    const std::vector<glm::vec3> lane = {glm::vec3(markedSpan_.x, 0.0f, 0.0f) + lift,
                                         glm::vec3(markedSpan_.y, 0.0f, 0.0f) + lift};
    const Polyline line(lane);
    if (line.Length() < 1.0f) return;
    MeshBuilder b;
    b.SetColor(kFillColor);
    const glm::vec3 under(0.0f, kBayLiftMetres - kFillLiftMetres, 0.0f);
    const std::vector<glm::vec3> fill = {lane[0] - under, lane[1] - under};
    b.AddStrip(Polyline(fill), -kBayWidthMetres * 0.5f, kBayWidthMetres * 0.5f, 0.0f);
    RoadGeometry::AddStopBay(b, line, 0.0f, line.Length(), kBayWidthMetres);
    b.SetSubMesh(kRoadMarkingSubMesh);
    b.SetColor(RoadGeometry::kYellow);
    const float half = kBayWidthMetres * 0.5f;
    for (const float x : {markedSpan_.x, markedSpan_.y}) {
        RoadGeometry::AddStopLine(b, glm::vec3(x, 0.0f, -half) + lift,
                                  glm::vec3(x, 0.0f, half) + lift, kEndBarMetres);
    }
    const auto marking = MaterialLibrary::Get("RoadMarking");
    marking_ = ModelParts::Part(bay->transform(), "BayMarking", b.Build("BayMarking"),
                                {marking, marking}, glm::vec3(0.0f), 0.0f);
    marking_->GetComponent<MeshRenderer>()->castShadows = false;
    if (!marker_) BuildMarker(*bay);
}

void StopBayView::BuildMarker(GameObject& bay) {
    // Above the bay's trigger: where the bus is to stand.
    const Transform* trigger = bay.transform().Find("Trigger");
    const glm::vec3 at = trigger ? trigger->LocalPosition() : glm::vec3(0.0f);
    MeshBuilder b;
    b.SetColor(glm::vec4(1.0f));
    b.AddCone(glm::vec3(0.0f), kMarkerRadiusMetres, kMarkerLengthMetres, kMarkerFaces);
    auto glow = MaterialLibrary::Copy("TrafficYellow");
    glow->SetColor("_EmissionColor", kMarkerGlow);
    glow->SetFloat("_LightSwitch", 1.0f);
    marker_ = ModelParts::Part(bay.transform(), "Marker", b.Build("BayMarker"), {glow},
                               glm::vec3(at.x, kMarkerTipMetres + kMarkerLengthMetres, at.z), 0.0f);
    marker_->GetComponent<MeshRenderer>()->castShadows = false;
}

void StopBayView::LateUpdate() {
    if (marker_ && marker_->ActiveInHierarchy()) {
        // Upside down, the cone points at the bay; turning, it catches the eye.
        markerYaw_ =
            std::fmod(markerYaw_ + kMarkerTurnDegreesPerSecond * Time::DeltaTime(), 360.0f);
        marker_->transform().SetLocalRotation(Rotations::Euler(180.0f, markerYaw_, 0.0f));
    }
    if (!top_ || !bottom_) return;
    if (PieceSpan() != markedSpan_) BuildMarking();
}
