/*
 * Fades and wraps the child clouds on each physics step. Awake collects the children, then Step
 * reads each one's local x and z, works out an alpha from its distance to the positive edge, and
 * writes position and material only where needed. The last alpha per cloud is kept in a list
 * parallel to `clouds`.
 */
#include "vehicle/CloudControl.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"

void CloudControl::Awake() {
    clouds.clear();
    for (int i = 0; i < transform().ChildCount(); ++i)
        clouds.emplace_back(transform().GetChild(i)->gameObject());
    alphas_.assign(clouds.size(), kShownAlpha);
}

float CloudControl::EdgeAlpha(float coordinate) const {
    const float h = static_cast<float>(size) * 0.5f;
    // With size 1000 and margin 50 the half edge is 500: 450 still gives 0.5, 475 gives 0.25 and
    // 500 gives 0.
    if (coordinate + fadeMargin <= h) return kShownAlpha;
    // Without a margin there is no band to divide by; the cloud is simply hidden beyond the edge.
    if (fadeMargin <= 0.0f) return 0.0f;
    const float t = std::clamp((h - coordinate) / fadeMargin, 0.0f, 1.0f);
    return kShownAlpha * t;
}

void CloudControl::Step() {
    const float h = static_cast<float>(size) * 0.5f;
    // `clouds` is public and may have grown since the last step; new entries start as shown.
    alphas_.resize(clouds.size(), kShownAlpha);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        GameObject* cloud = clouds[i].Get();
        if (!cloud) continue;
        Transform& t = cloud->transform();
        glm::vec3 p = t.LocalPosition();
        float alpha = kShownAlpha;
        bool touched = false;
        // Each axis in turn: the later rule wins, as a cloud reaches one edge at a time.
        for (int axis : {0, 2}) {
            if (p[axis] + fadeMargin > h) {
                alpha = EdgeAlpha(p[axis]);
                touched = true;
            }
            if (p[axis] > h) {
                // Shifting by the whole size keeps the overshoot, so 501 becomes -499 and the
                // spacing between clouds survives the wrap.
                p[axis] -= static_cast<float>(size);
                t.SetLocalPosition(p);
                alpha = kShownAlpha;
                touched = true;
            }
        }
        // A cloud away from the edges is skipped once it is back at full alpha, which spares the
        // material writes; one that still holds a faded alpha gets a last write to restore it.
        if (!touched && alphas_[i] == kShownAlpha) continue;
        alphas_[i] = alpha;
        SetAlpha(*cloud, alpha);
    }
}

float CloudControl::AlphaOf(std::size_t index) const {
    return index < alphas_.size() ? alphas_[index] : kShownAlpha;
}

void CloudControl::SetAlpha(GameObject& cloud, float alpha) {
    Renderer* renderer = cloud.GetComponent<Renderer>();
    if (!renderer) renderer = cloud.GetComponentInChildren<Renderer>();
    if (!renderer) return;
    Material* material = renderer->material();
    if (!material) return;
    // Set whatever the shader declares: a particle cloud reads the tint.
    material->SetColor("_TintColor", glm::vec4(glm::vec3(kTintGrey), alpha));
    if (material->HasProperty("_Color")) {
        glm::vec4 colour = material->GetColor("_Color");
        colour.w = std::min(alpha * 2.0f, 1.0f);
        material->SetColor("_Color", colour);
    }
}
