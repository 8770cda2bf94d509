/*
 * Tells each RegistryList where its items store their own index, and holds the shared registry.
 * Remove fills the gap with the last item and must then correct that item's index, which it
 * reaches through SlotOf.
 */
#include "platform/render/detail/RenderRegistry.h"

#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorLine.h"

template <>
std::size_t& RegistryList<Renderer>::SlotOf(Renderer* item) {
    return item->registrySlot_;
}
template <>
std::size_t& RegistryList<Camera>::SlotOf(Camera* item) {
    return item->registrySlot_;
}
template <>
std::size_t& RegistryList<Light>::SlotOf(Light* item) {
    return item->registrySlot_;
}
template <>
std::size_t& RegistryList<LensFlare>::SlotOf(LensFlare* item) {
    return item->registrySlot_;
}
template <>
std::size_t& RegistryList<VectorLine>::SlotOf(VectorLine* item) {
    return item->registrySlot_;
}

// Built on the first call, so registering needs no earlier set-up.
RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}
