#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// The 32 named layers of scene objects and the layer-collision matrix that
/// physics contacts and triggers obey. Layer names are project settings,
/// registered at start-up.
class Layers {
public:
    static constexpr int kCount = 32;

    static void SetLayerName(int layer, std::string name);
    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// Bit mask of the named layers; unknown names are skipped.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Whether objects on these layers touch (contacts and triggers).
    static bool Collide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

    struct State {
        std::array<std::string, kCount> names;
        std::array<std::bitset<kCount>, kCount> ignored;
        State();
    };
};

/// A set of layers, as physics queries take them.
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;
    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return LayerMask{0}; }
    static constexpr LayerMask Of(int layer) { return LayerMask{1u << layer}; }
    constexpr bool Contains(int layer) const { return (value >> layer) & 1u; }
};
