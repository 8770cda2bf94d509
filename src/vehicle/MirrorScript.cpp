/*
 * Applies two conditions to the mirror: whether it is shown and whether quality makes it live.
 * Both paths end in `Apply`, and the camera runs only when both hold.
 */
#include "vehicle/MirrorScript.h"

#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"

namespace {

constexpr int kHighQuality = 2;

}  // namespace

void MirrorScript::ChangeTexture(int quality) {
    live_ = quality == kHighQuality;
    // Passing the present state lets quality change on a hidden mirror: the material is swapped,
    // but the camera stays off until `OnEnable`.
    Apply(IsActiveAndEnabled());
}

void MirrorScript::OnEnable() {
    Apply(true);
}

void MirrorScript::OnDisable() {
    Apply(false);
}

void MirrorScript::Apply(bool shown) {
    GameObject* surface = mirror.Get();
    // The glass may be the mirror's own object (then it shows with it).
    if (surface && surface != gameObject() && surface->activeSelf() != shown)
        surface->SetActive(shown);
    if (surface)
        if (Renderer* renderer = surface->GetComponent<Renderer>())
            renderer->SetSharedMaterial(live_ ? fullMirror : fakeMirror);
    if (Component* camera = mirrorCam.Get()) camera->SetEnabled(shown && live_);
}
