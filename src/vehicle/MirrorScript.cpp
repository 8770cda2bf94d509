#include "vehicle/MirrorScript.h"

#include "platform/render/Renderer.h"

namespace {

constexpr int kHighQuality = 2;

}  // namespace

void MirrorScript::ChangeTexture(int quality) {
    const bool live = quality == kHighQuality;
    if (GameObject* surface = mirror.Get())
        if (Renderer* renderer = surface->GetComponent<Renderer>())
            renderer->SetSharedMaterial(live ? fullMirror : fakeMirror);
    if (Component* camera = mirrorCam.Get()) camera->SetEnabled(live);
}
