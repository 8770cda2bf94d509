/*
 * Keeps layer names and a table of layer pairs that ignore each other, both held in the current
 * Engine's state. Masks are built by looking names up one at a time, and the collision calls write
 * and read single bits of the table.
 */
#include "platform/runtime/Layers.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/Engine.h"

namespace {
Layers::State& S() {
    return Engine::Current().LayerState();
}
bool Valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}
}  // namespace

Layers::State::State() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

void Layers::SetLayerName(int layer, std::string name) {
    CITYBUS_ASSERT(Valid(layer), "layer numbers run from 0 to 31");
    S().names[static_cast<std::size_t>(layer)] = std::move(name);
}

// Searches upwards, so the lowest number wins when two layers share a name. Unnamed layers hold
// empty strings, so an empty query must not match.
int Layers::NameToLayer(std::string_view name) {
    const State& s = S();
    for (int i = 0; i < kCount; ++i) {
        if (!name.empty() && s.names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string kEmpty;
    return Valid(layer) ? S().names[static_cast<std::size_t>(layer)] : kEmpty;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Layers 0 and 5 give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    CITYBUS_ASSERT(Valid(a) && Valid(b), "layer numbers run from 0 to 31");
    State& s = S();
    // Both mirrored bits are written because the lookup reads only row a.
    s.ignored[static_cast<std::size_t>(a)].set(static_cast<std::size_t>(b), ignore);
    s.ignored[static_cast<std::size_t>(b)].set(static_cast<std::size_t>(a), ignore);
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    return S().ignored[static_cast<std::size_t>(a)].test(static_cast<std::size_t>(b));
}
