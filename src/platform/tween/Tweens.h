#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

class GameObject;
class Transform;

/// What a tween can move: a number, a 2- or 3-vector, or a colour (RGBA).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

/// Makes tweens: values that move from one value to another over a time,
/// shaped by an easing curve, handing each frame's value to a callback. The
/// coin counter, the experience bar, the sliding side panel and the flying
/// money use them. Each tween belongs to an owner object (or none): when the
/// owner is destroyed the tween stops silently, and `Kill(owner)` stops them
/// all. Needs a `TweenSystem` on the Engine.
class Tweens {
public:
    /// Moves from `from` to `to` over `seconds`, calling `onUpdate` with the
    /// value every frame, the last time with exactly `to`.
    template <TweenValue T>
    static Tween Value(GameObject* owner, T from, T to, float seconds,
                       std::type_identity_t<std::function<void(T)>> onUpdate);

    /// Moves whatever `getter` reads to `to`: the start value is read when
    /// the tween starts (after its delay), each value handed to `setter`.
    template <TweenValue T>
    static Tween To(GameObject* owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, float seconds);

    /// Scales `target` (its local scale) from its scale at the start to `to`.
    /// Owned by the transform's object.
    static Tween Scale(Transform& target, const glm::vec3& to, float seconds);

    /// Stops every tween owned by `owner` (jumping to their ends and calling
    /// their completions with `complete`); returns how many there were.
    static int Kill(const GameObject& owner, bool complete = false);
    /// Whether any tween owned by `owner` is active.
    static bool IsTweening(const GameObject& owner);
};
