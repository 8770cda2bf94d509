/*
 * Scales the velocity by the fixed step, so drift speed does not follow the frame rate.
 */
#include "vehicle/CloudDrift.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void CloudDrift::FixedUpdate() {
    transform().SetLocalPosition(transform().LocalPosition() + velocity * Time::FixedDeltaTime());
}
