#pragma once
#include <limits>

#include <glm/glm.hpp>

/// An axis-aligned box in metres. A default box is empty: it contains no
/// point until something is added with `Encapsulate`.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return Bounds{center - size * 0.5f, center + size * 0.5f};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
    glm::vec3 Extents() const { return Size() * 0.5f; }

    void Encapsulate(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.IsEmpty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    bool Contains(const glm::vec3& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) &&
               glm::all(glm::lessThanEqual(point, max));
    }
    bool Intersects(const Bounds& other) const {
        return !IsEmpty() && !other.IsEmpty() && glm::all(glm::lessThanEqual(min, other.max)) &&
               glm::all(glm::lessThanEqual(other.min, max));
    }

    /// The box around this box's eight corners moved by `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const {
        if (IsEmpty()) return {};
        // Arvo's method: each output axis spans the sum of the matrix
        // column contributions' minima and maxima.
        Bounds result{glm::vec3(matrix[3]), glm::vec3(matrix[3])};
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                const float a = matrix[column][row] * min[column];
                const float b = matrix[column][row] * max[column];
                result.min[row] += glm::min(a, b);
                result.max[row] += glm::max(a, b);
            }
        }
        return result;
    }
};
