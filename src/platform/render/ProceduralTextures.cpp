/*
 * Computes each texture pixel by pixel, then uploads it with Apply once all pixels are set. The
 * ground surfaces get their variation from Hash, either directly as per-pixel grain or through
 * Fractal, which sums wrapped layers of ValueNoise. The line, drop and disc shapes use no noise:
 * they are white, and their form lies in the alpha channel alone. No state is kept between calls,
 * so equal arguments give equal pixels.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"

namespace {

// Unsigned arithmetic makes the overflow wrap in a defined way. The low 24 bits are kept because a
// float holds them exactly, and dividing by the largest such value gives 0 to 1, both included.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0f;
}

/// Smooth noise that wraps every `period` cells.
float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The second modulo brings negative cells into range. Cell `period` becomes cell 0, so the
    // last column blends towards the first and no seam shows.
    const auto at = [&](int i, int j) {
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // These weights have zero slope at the cell corners, which hides creases between neighbouring
    // cells.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(a, b, sy);
}

float Fractal(int px, int py, int size, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    // The layers have 4, 8, 16 and 32 cells across the texture. Each is a whole number, so each
    // layer wraps at the edge; at size 256 the coarsest cell is 64 pixels wide.
    for (int octave = 0, period = 4; octave < 4; ++octave, period *= 2) {
        const float scale = static_cast<float>(period) / static_cast<float>(size);
        sum += ValueNoise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, period,
                          seed + static_cast<std::uint32_t>(octave)) *
               amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // The weights add up to 1.875; dividing by them brings the sum back to 0 to 1.
    return sum / weight;
}

}  // namespace

std::shared_ptr<Texture2D> ProceduralTextures::Asphalt(int size, std::uint32_t seed) {
    auto t = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float patches = Fractal(x, y, size, seed);
            const float grain = Hash(x, y, seed + 99);
            // Patches shift the grey by up to 0.09 and grain by up to 0.07, so v lies between 0.70
            // and 1.02.
            const float v = 0.86f + (patches - 0.5f) * 0.18f + (grain - 0.5f) * 0.14f;
            t->SetPixel(x, y, glm::vec4(v, v, v * 1.01f, 1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Paving(int size, std::uint32_t seed) {
    auto t = Texture2D::Create(size, size);
    // `size` must be at least 4, or the slab width is zero and the divisions below fail. A
    // multiple of 4 keeps the last slab whole at the tile's edge.
    const int slab = size / 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x / slab, sy = y / slab;
            // Only the first two pixels of a slab are joint; the next slab, or the next tile,
            // closes the other side.
            const bool joint = x % slab < 2 || y % slab < 2;
            // Hashing the slab's indices gives all its pixels one shared tone, and the second hash
            // adds fine grain.
            const float tone =
                0.9f + (Hash(sx, sy, seed) - 0.5f) * 0.12f + (Hash(x, y, seed + 7) - 0.5f) * 0.06f;
            const float v = joint ? 0.62f : tone;
            t->SetPixel(x, y, glm::vec4(v, v * 0.99f, v * 0.97f, 1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Grass(int size, std::uint32_t seed) {
    auto t = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float n = Fractal(x, y, size, seed);
            const float g = Hash(x, y, seed + 3);
            // Red and blue follow the soft patches while green follows the per-pixel grain, so the
            // hue varies as well as the brightness.
            t->SetPixel(x, y,
                        glm::vec4(0.80f + n * 0.2f, 0.9f + g * 0.1f, 0.75f + n * 0.15f, 1.0f));
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Dotted(int size) {
    auto t = Texture2D::Create(size, 8, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < size / 2; ++x)
            t->SetPixel(x, y, glm::vec4(1.0f));
    }
    t->wrapMode = TextureWrapMode::Repeat;
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::SoftLine(int size) {
    auto t = Texture2D::Create(4, size);
    for (int y = 0; y < size; ++y) {
        // Maps the rows to -1 to 1 across the line; `size` must be at least 2 for the division.
        const float v = static_cast<float>(y) / static_cast<float>(size - 1) * 2.0f - 1.0f;
        // Opaque up to |v| = 0.75, then fading to nothing at the edge: 0.9 gives 0.4.
        const float alpha = std::clamp((1.0f - std::abs(v)) * 4.0f, 0.0f, 1.0f);
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Drop(int size) {
    auto t = Texture2D::Create(size, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float alpha = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
            // Squaring thins the rim faster than the centre: halfway out, 0.5 becomes 0.25.
            t->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha * alpha));
        }
    }
    t->wrapMode = TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Disc(int size) {
    auto t = Texture2D::Create(size, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = glm::vec2(x, y) + 0.5f - radius;
            // The edge fades over one pixel. At size 64 a pixel centre 31 or less from the middle
            // is opaque, and one at 31.5 gets 0.5.
            const float alpha = std::clamp(radius - glm::length(p), 0.0f, 1.0f);
            t->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    t->filterMode = FilterMode::Bilinear;
    t->wrapMode = TextureWrapMode::Clamp;
    t->Apply();
    return t;
}
