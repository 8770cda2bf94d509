#pragma once
#include <glm/glm.hpp>

/// The colours the game's pictures and panels share (the HUD, the desk, the
/// lines panel; the garage and menus use the same): a dark blue-grey glass
/// for panels, one accent per meaning.
namespace ArtPalette {
inline constexpr glm::vec4 kInk{0.08f, 0.1f, 0.14f, 1.0f};
inline constexpr glm::vec4 kPanel{0.11f, 0.14f, 0.2f, 0.94f};
inline constexpr glm::vec4 kPanelRim{0.42f, 0.5f, 0.62f, 0.9f};
inline constexpr glm::vec4 kRow{0.17f, 0.21f, 0.28f, 0.96f};
inline constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr glm::vec4 kBlue{0.17f, 0.47f, 0.88f, 1.0f};
inline constexpr glm::vec4 kGreen{0.2f, 0.67f, 0.36f, 1.0f};
inline constexpr glm::vec4 kRed{0.87f, 0.26f, 0.22f, 1.0f};
inline constexpr glm::vec4 kAmber{0.98f, 0.73f, 0.2f, 1.0f};
inline constexpr glm::vec4 kSky{0.55f, 0.78f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGrey{0.62f, 0.66f, 0.72f, 1.0f};

inline glm::vec4 Shade(const glm::vec4& c, float by) {
    return glm::vec4(glm::clamp(glm::vec3(c) * by, 0.0f, 1.0f), c.w);
}
}  // namespace ArtPalette
