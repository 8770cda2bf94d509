/*
 * Lays the needle flat and counter-turns it against north's yaw: 30 degrees gives (90, 0, -30).
 */
#include "roads/MapCompas.h"

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"
#include "roads/CompasNorth.h"

namespace {

constexpr float kFlatDegrees = 90.0f;

}  // namespace

void MapCompas::Update() {
    const Transform* north = CompasNorth::North();
    if (!north) return;
    transform().SetRotation(Rotations::Euler(kFlatDegrees, 0.0f, -north->EulerAngles().y));
}
