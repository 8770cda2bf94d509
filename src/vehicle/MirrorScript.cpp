/*
 * Switches the mirror's material and its camera together, so the camera does not run while the
 * still picture is shown.
 */
#include "vehicle/MirrorScript.h"

#include "vehicle/VehicleLinks.h"

namespace {

constexpr int kHighQuality = 2;

}  // namespace

void MirrorScript::ChangeTexture(int quality) {
    const bool live = quality == kHighQuality;
    if (GameObject* surface = mirror.Get())
        VehicleLinks::SetMaterial(*surface, live ? fullMirror : fakeMirror);
    if (Component* camera = mirrorCam.Get()) camera->SetEnabled(live);
}
