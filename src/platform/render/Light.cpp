/*
 * Lists the light in the render registry while it is enabled, and removes it on destruction as
 * well.
 */
#include "platform/render/Light.h"

#include "platform/render/detail/RenderRegistry.h"

Light::Light() = default;

Light::~Light() {
    RenderRegistry::Get().lights.Remove(this, registrySlot_);
}

void Light::OnEnable() {
    RenderRegistry::Get().lights.Add(this, registrySlot_);
}

void Light::OnDisable() {
    RenderRegistry::Get().lights.Remove(this, registrySlot_);
}
