#pragma once
#include <algorithm>

#include <glm/glm.hpp>

/// An axis-aligned rectangle on the screen or in canvas units, y up from the
/// bottom-left corner (the same frame as `Input` touches and the mouse).
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UIRect FromMinSize(const glm::vec2& minCorner, const glm::vec2& size) {
        return {minCorner, minCorner + size};
    }
    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges included, so a point on the border of two touching elements
    /// hits both and the one drawn on top wins.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// The overlap of the two; empty (max below min) when they do not meet.
    UIRect Intersect(const UIRect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool operator==(const UIRect&) const = default;
};
