/*
 * Lists the flare in the render registry while it is enabled; the destructor also removes it,
 * against dangling pointers.
 */
#include "platform/render/LensFlare.h"

#include "platform/render/detail/RenderRegistry.h"

LensFlare::LensFlare() = default;

LensFlare::~LensFlare() {
    RenderRegistry::Get().flares.Remove(this, registrySlot_);
}

void LensFlare::OnEnable() {
    RenderRegistry::Get().flares.Add(this, registrySlot_);
}

void LensFlare::OnDisable() {
    RenderRegistry::Get().flares.Remove(this, registrySlot_);
}
