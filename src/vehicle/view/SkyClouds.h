#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class GameObject;

/// The clouds over a city: an object "Clouds" with `CloudControl` at
/// `centre` raised to the cloud height, and `count` soft clouds below it
/// (a few overlapping puffs each, lit from the sun and seen from below and
/// above), spread over the square of edge `size`, each drifting with the
/// wind (`CloudDrift`). The look of a cloud is this file's alone; what
/// moves and fades them is `CloudControl`'s.
class SkyClouds {
public:
    static constexpr float kHeightMetres = 160.0f;

    static GameObject* Build(const glm::vec3& centre, int size, int count, std::uint32_t seed = 5);
};
