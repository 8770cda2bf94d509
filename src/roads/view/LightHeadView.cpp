/*
 * Shows the state of a signal head through three disc and flare pairs. Start builds them dark
 * under a half-turned child and then runs LateUpdate once; from then on each LateUpdate passes the
 * head's three lamp lists to Show, which sums each list up as lit or dark and one brightness.
 * AddHousing works without an instance, for callers that merge the housing into a larger mesh.
 */
#include "roads/view/LightHeadView.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PropGeometry.h"
#include "platform/runtime/GameObject.h"
#include "roads/LightLamp.h"
#include "roads/OrvLights.h"

namespace {
// Red, yellow, green: the same index is used for the glow colours, the lamp positions and
// colours_, so the order must match in all of them.
constexpr const char* kLampMaterials[3] = {"TrafficRed", "TrafficYellow", "TrafficGreen"};
const glm::vec4 kGlow[3] = {{1.0f, 0.15f, 0.08f, 1}, {1.0f, 0.7f, 0.1f, 1}, {0.2f, 1.0f, 0.5f, 1}};

/// The housing's lamps face its −z; the head faces its traffic along +z.
const glm::quat kTurn = Rotations::Euler(0.0f, 180.0f, 0.0f);

/// A lamp glowing in its colour.
std::shared_ptr<Material> LitMaterial(int colour) {
    // A copy with its switch fixed on, so a disc is turned on and off by its renderer and the
    // library's material is left alone.
    std::shared_ptr<Material> lit = MaterialLibrary::Copy(kLampMaterials[colour]);
    lit->SetFloat("_LightSwitch", 1.0f);
    return lit;
}

const TrafficLightParts& Parts() {
    // One shape for every head of the run: the meshes are immutable.
    static const TrafficLightParts parts = PropGeometry::BuildTrafficLight();
    return parts;
}
}  // namespace

void LightHeadView::AddHousing(MeshBuilder& builder, const Transform& head, const Transform& root) {
    // Read from right to left: turn the housing round, take it from the head's frame to the world,
    // then into the root's frame.
    const glm::mat4 place =
        glm::inverse(root.LocalToWorldMatrix()) * head.LocalToWorldMatrix() * glm::mat4_cast(kTurn);
    builder.AppendSubMesh(*Parts().housing, 0, place);
}

void LightHeadView::Start() {
    head_ = GetComponent<OrvLights>();
    const TrafficLightParts& parts = Parts();
    GameObject* housing = GameObject::Create("LightHousing", transform());
    housing->transform().SetLocalRotation(kTurn);
    if (drawHousing) {
        auto* body = housing->AddComponent<MeshRenderer>();
        body->SetMesh(parts.housing);
        body->SetSharedMaterial(MaterialLibrary::Get("Painted"));
    }
    for (int k = 0; k < 3; ++k) {
        Colour& c = colours_[static_cast<std::size_t>(k)];
        const glm::vec3 at = parts.lampPositions[static_cast<std::size_t>(k)];
        GameObject* disc = GameObject::Create(kLampMaterials[k], housing->transform());
        // The housing's front is -z, so this puts the disc 2 cm before the lens, where the two
        // surfaces do not coincide; the flare sits further out at 8 cm.
        disc->transform().SetLocalPosition(at + glm::vec3(0.0f, 0.0f, -0.02f));
        c.disc = disc->AddComponent<MeshRenderer>();
        c.disc->SetMesh(parts.lampDisc);
        c.disc->castShadows = false;
        c.disc->SetSharedMaterial(LitMaterial(k));
        // Matches shownLit, which starts false; Show touches the renderer only when the two states
        // differ.
        c.disc->SetEnabled(false);
        GameObject* glow = GameObject::Create("Flare", housing->transform());
        glow->transform().SetLocalPosition(at + glm::vec3(0.0f, 0.0f, -0.08f));
        glow->transform().SetLocalRotation(Rotations::Euler(0.0f, 180.0f, 0.0f));
        c.flare = glow->AddComponent<LensFlare>();
        c.flare->directional = true;
        c.flare->color = kGlow[k];
        c.flare->sizeMetres = 1.1f;
        c.flare->brightness = 0.0f;
    }
    // Shows the current signal at once instead of leaving the head dark until the next update.
    LateUpdate();
}

// One lit lamp is enough to light the colour, and the brightest lit one sets the flare: 0.2 gives
// 0.5, 0.4 gives the full 1. Missing or disabled lamps are skipped, so an empty list is dark.
void LightHeadView::Show(Colour& colour, const std::vector<ObjectPtr<LightLamp>>& lamps) {
    bool lit = false;
    float brightness = 0.0f;
    for (const ObjectPtr<LightLamp>& lamp : lamps) {
        if (!lamp || !lamp->IsActiveAndEnabled()) continue;
        lit = true;
        brightness = std::max(brightness, lamp->brightness);
    }
    if (lit != colour.shownLit) {
        colour.disc->SetEnabled(lit);
        colour.shownLit = lit;
    }
    colour.flare->brightness = lit ? std::min(brightness * kFlarePerBrightness, 1.0f) : 0.0f;
}

void LightHeadView::LateUpdate() {
    const OrvLights* head = head_.Get();
    // The discs exist only after Start, and the head may be gone; either way nothing is updated.
    if (!head || !colours_[0].disc) return;
    Show(colours_[0], head->redLights);
    Show(colours_[1], head->yellowLights);
    Show(colours_[2], head->greenLights);
}
