/*
 * Draws anti-aliased shapes, digits and dot-matrix text into a pixel buffer on the CPU and turns
 * the result into a texture. Shapes are described by a signed distance in pixels, negative inside,
 * and the drawing calls all end in `Fill`, which turns distance into coverage and blends the paint
 * over what is there. Later calls therefore cover earlier ones. Coordinates have y pointing down.
 * The buffer holds colour premultiplied by alpha, while paints going in and `Pixel`, `Bytes` and
 * `ToTexture` coming out use straight alpha.
 */
#include "platform/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Texture2D.h"

namespace {

constexpr float kPi = 3.14159265f;
/// Stroke glyphs are this wide for each unit of height ('1' and '.' less).
constexpr float kGlyphWidth = 0.6f;
// Space between neighbouring glyphs, for each unit of glyph height.
constexpr float kGlyphGap = 0.2f;

// Projects p onto the segment and clamps to its ends, which gives strokes their round caps. A
// segment of zero length counts as the point a, avoiding a division by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Takes the nearest segment, so overlapping segments and joins merge into one shape. A single
// point measures as a dot, which the '.' and ':' glyphs rely on; an empty list gives a distance
// too large to paint.
float PolylineDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
    if (points.size() == 1) best = glm::length(p - points[0]);
    return best;
}

/// An elliptic arc in glyph units, clockwise on screen from a0 to a1 degrees.
void Arc(std::vector<glm::vec2>& out, glm::vec2 c, glm::vec2 r, float a0, float a1) {
    // About one chord for each 12 degrees, and at least 4: a full circle gets 30 chords, a quarter
    // circle 7. Both ends are included, so a full circle closes on its first point.
    const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 12.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        out.push_back(c + glm::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
    }
}

using Strokes = std::vector<std::vector<glm::vec2>>;

/// A glyph as strokes in a box kGlyphWidth wide and 1 tall (y down); its
/// width is returned through `width`.
Strokes Glyph(char c, float& width) {
    width = kGlyphWidth;
    Strokes s;
    const float w = kGlyphWidth, m = kGlyphWidth * 0.5f;
    switch (c) {
        case '0':
            s.emplace_back();
            Arc(s.back(), {m, 0.5f}, {m, 0.5f}, 0.0f, 360.0f);
            break;
        case '1':
            width = 0.4f;
            s.push_back({{0.04f, 0.22f}, {0.3f, 0.0f}, {0.3f, 1.0f}});
            break;
        case '2':
            s.emplace_back();
            // Angles start at the right and may run past 360 to cross the zero direction. This arc
            // starts on the left, goes over the top and ends at 385, that is 25 degrees, just
            // below the right side; the two points after it add the slanted stroke and the base.
            Arc(s.back(), {m, 0.28f}, {m * 0.95f, 0.28f}, 195.0f, 385.0f);
            s.back().push_back({0.0f, 1.0f});
            s.back().push_back({w, 1.0f});
            break;
        case '3':
            s.emplace_back();
            Arc(s.back(), {m, 0.25f}, {m * 0.9f, 0.25f}, 200.0f, 450.0f);
            s.emplace_back();
            Arc(s.back(), {m, 0.74f}, {m, 0.26f}, 270.0f, 520.0f);
            break;
        case '4':
            s.push_back({{0.44f, 1.0f}, {0.44f, 0.0f}, {0.0f, 0.68f}, {w, 0.68f}});
            break;
        case '5':
            s.push_back({{w * 0.92f, 0.0f}, {0.1f, 0.0f}, {0.05f, 0.46f}});
            s.emplace_back();
            Arc(s.back(), {m, 0.68f}, {m, 0.32f}, 230.0f, 520.0f);
            break;
        case '6':
            s.emplace_back();
            Arc(s.back(), {m, 0.7f}, {m, 0.3f}, 0.0f, 360.0f);
            s.push_back({{w * 0.85f, 0.02f}, {0.12f, 0.45f}, {0.01f, 0.68f}});
            break;
        case '7':
            s.push_back({{0.0f, 0.0f}, {w, 0.0f}, {0.18f, 1.0f}});
            break;
        case '8':
            s.emplace_back();
            Arc(s.back(), {m, 0.24f}, {m * 0.82f, 0.24f}, 0.0f, 360.0f);
            s.emplace_back();
            Arc(s.back(), {m, 0.72f}, {m, 0.28f}, 0.0f, 360.0f);
            break;
        case '9':
            s.emplace_back();
            Arc(s.back(), {m, 0.3f}, {m, 0.3f}, 0.0f, 360.0f);
            s.push_back({{w * 0.99f, 0.32f}, {w * 0.88f, 0.55f}, {w * 0.15f, 0.98f}});
            break;
        case '.':
            width = 0.16f;
            s.push_back({{0.08f, 0.96f}});
            break;
        case ':':
            width = 0.16f;
            s.push_back({{0.08f, 0.3f}});
            s.push_back({{0.08f, 0.9f}});
            break;
        case '-':
            width = 0.4f;
            s.push_back({{0.02f, 0.56f}, {0.38f, 0.56f}});
            break;
        case '+':
            s.push_back({{0.0f, 0.56f}, {w, 0.56f}});
            s.push_back({{m, 0.26f}, {m, 0.86f}});
            break;
        case 'x':
            s.push_back({{0.05f, 0.35f}, {w - 0.05f, 0.95f}});
            s.push_back({{w - 0.05f, 0.35f}, {0.05f, 0.95f}});
            break;
        case '/':
            width = 0.45f;
            s.push_back({{0.45f, 0.0f}, {0.0f, 1.0f}});
            break;
        case '%':
            s.emplace_back();
            Arc(s.back(), {0.13f, 0.18f}, {0.12f, 0.16f}, 0.0f, 360.0f);
            s.emplace_back();
            Arc(s.back(), {w - 0.13f, 0.82f}, {0.12f, 0.16f}, 0.0f, 360.0f);
            s.push_back({{w, 0.0f}, {0.0f, 1.0f}});
            break;
        // Characters without a glyph, the space included, draw nothing but still advance by 0.3 of
        // the height.
        default:
            width = 0.3f;
            break;
    }
    return s;
}

/// The 5 × 7 dot font, a row per byte, the left dot the 0x10 bit.
struct DotGlyph {
    char c;
    unsigned char rows[7];
};
constexpr DotGlyph kDotFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'\'', {4, 4, 8, 0, 0, 0, 0}},       {'&', {12, 18, 20, 8, 21, 18, 13}},
};

// Lower-case letters use the capital shapes. Null means no glyph, which `DrawDots` shows as a
// blank cell.
const DotGlyph* DotGlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const DotGlyph& g : kDotFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Repeatable noise from 0 to 1, both included: the same pixel and seed give the same value. The
// casts come before the multiplications so that overflow wraps as unsigned arithmetic instead of
// being undefined.
float Hash(int x, int y, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The buffer is sized from the clamped
// members, which must be declared before it, and starts fully transparent.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_ * height_), glm::vec4(0.0f)) {}

SpriteCanvas::Paint SpriteCanvas::Solid(const glm::vec4& color) {
    return [color](glm::vec2) { return color; };
}

// The colour depends on how far p lies along the line between the two points; beyond the ends it
// stays a or b. If the points coincide, the floor on the squared length avoids dividing by zero
// and the result is a.
SpriteCanvas::Paint SpriteCanvas::Gradient(glm::vec2 from, glm::vec2 to, const glm::vec4& a,
                                           const glm::vec4& b) {
    const glm::vec2 d = to - from;
    const float len2 = std::max(glm::dot(d, d), 1e-6f);
    return [=](glm::vec2 p) {
        const float t = std::clamp(glm::dot(p - from, d) / len2, 0.0f, 1.0f);
        return glm::mix(a, b, t);
    };
}

// The distance and paint functions are called only during this call, so callers may capture their
// arguments by reference. The box need only enclose the shape: it is widened by a pixel for the
// soft edge and clipped to the canvas, and a shape wholly outside gives empty loops.
void SpriteCanvas::Fill(glm::vec2 min, glm::vec2 max, const Distance& distance,
                        const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.0f)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x + 1.0f)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y + 1.0f)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Measured at the pixel's centre, coverage fades over one pixel across the edge: a
            // distance of 0.5 gives 0, 0.2 gives 0.3, 0 gives a half and -0.5 gives 1.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const glm::vec4 c = paint(p);
            const float a = std::clamp(c.w, 0.0f, 1.0f) * coverage;
            glm::vec4& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // Premultiplied "over" blending. Opaque white at half coverage on a clear pixel stores
            // 0.5 in all four channels, which `Pixel` reads back as white with alpha 0.5, so soft
            // edges do not darken.
            dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
        }
    }
}

void SpriteCanvas::FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint) {
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius beyond half the shorter side is reduced to it, giving a pill shape.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Fill(
        min, max,
        [=](glm::vec2 p) {
            // q is measured from the box left after taking r off each side. With half size (10, 5)
            // and r = 3, the centre gives q = (-7, -2) and a distance of -5, the way to the
            // nearest side; the point 10 to the right gives q = (3, -2) and 0, exactly on the
            // edge.
            const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                   r;
        },
        paint);
}

void SpriteCanvas::StrokeRoundRect(glm::vec2 min, glm::vec2 max, float radius, float width,
                                   const Paint& paint) {
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Fill(
        min - glm::vec2(width), max + glm::vec2(width),
        [=](glm::vec2 p) {
            const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
            const float d =
                glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            // The absolute value turns the filled shape into a band centred on its outline, half
            // the width on each side, so the stroke reaches outside min and max by half its width.
            return std::abs(d) - width * 0.5f;
        },
        paint);
}

void SpriteCanvas::FillCircle(glm::vec2 centre, float radius, const Paint& paint) {
    Fill(
        centre - glm::vec2(radius), centre + glm::vec2(radius),
        [=](glm::vec2 p) { return glm::length(p - centre) - radius; }, paint);
}

void SpriteCanvas::StrokeCircle(glm::vec2 centre, float radius, float width, const Paint& paint) {
    const glm::vec2 reach(radius + width);
    Fill(
        centre - reach, centre + reach,
        [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; },
        paint);
}

// Fills a closed outline of either winding, concave ones included; the last point joins the first.
// Fewer than three points draw nothing.
void SpriteCanvas::FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint) {
    if (points.size() < 3) return;
    glm::vec2 lo = points[0], hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(
        lo, hi,
        [&points](glm::vec2 p) {
            // d stays a squared distance until the end, so only one square root is needed for each
            // pixel. The sign starts as outside.
            float d = glm::dot(p - points[0], p - points[0]);
            float sign = 1.0f;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
                const glm::vec2 e = points[j] - points[i], w = p - points[i];
                const glm::vec2 b =
                    w -
                    e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
                d = std::min(d, glm::dot(b, b));
                // Flips the sign for each edge crossed by a horizontal ray from p, so an odd
                // number of crossings means inside. One end of each edge's height range is
                // excluded, so a corner shared by two edges is not counted twice.
                const bool c1 = p.y >= points[i].y, c2 = p.y < points[j].y;
                const bool c3 = e.x * w.y > e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(d);
        },
        paint);
}

void SpriteCanvas::StrokeLine(glm::vec2 a, glm::vec2 b, float width, const Paint& paint) {
    StrokePolyline({a, b}, width, paint);
}

// The whole line is filled in one pass, so a translucent paint does not get denser where its
// segments meet or cross. The ends are round, and a single point gives a dot as wide as the
// stroke.
void SpriteCanvas::StrokePolyline(const std::vector<glm::vec2>& points, float width,
                                  const Paint& paint) {
    if (points.empty()) return;
    glm::vec2 lo = points[0], hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 reach(width);
    Fill(
        lo - reach, hi + reach,
        [&points, width](glm::vec2 p) { return PolylineDistance(p, points) - width * 0.5f; },
        paint);
}

// Angles are in degrees, 0 to the right and growing clockwise on screen. The arc is drawn as
// straight chords, so their number does not grow with the radius.
void SpriteCanvas::StrokeArc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees,
                             float width, const Paint& paint) {
    std::vector<glm::vec2> points;
    Arc(points, centre, glm::vec2(radius), fromDegrees, toDegrees);
    StrokePolyline(points, width, paint);
}

// The stroke sticks out by half its width on every side, so glyphs are laid out in height minus
// stroke and the stroke is added back once. "10" at height 22 and stroke 2 has glyphs 20 tall: 8
// for '1', 4 for the gap, 12 for '0', plus 2, makes 26.
float SpriteCanvas::NumberWidth(std::string_view text, float height, float stroke) {
    const float glyphHeight = std::max(1.0f, height - stroke);
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        float w = 0.0f;
        Glyph(text[i], w);
        width += w * glyphHeight + (i + 1 < text.size() ? kGlyphGap * glyphHeight : 0.0f);
    }
    return width + stroke;
}

float SpriteCanvas::DrawNumber(std::string_view text, glm::vec2 centre, float height, float stroke,
                               const Paint& paint) {
    const float glyphHeight = std::max(1.0f, height - stroke);
    const float total = NumberWidth(text, height, stroke);
    // Starts half a stroke inside the left edge so the outline fits the measured width. For "10"
    // above, centred on x = 50, the glyphs run from 38 to 62 and the ink from 37 to 63.
    glm::vec2 origin(centre.x - total * 0.5f + stroke * 0.5f, centre.y - glyphHeight * 0.5f);
    for (const char c : text) {
        float w = 0.0f;
        for (const std::vector<glm::vec2>& line : Glyph(c, w)) {
            std::vector<glm::vec2> placed;
            for (const glm::vec2& p : line)
                placed.push_back(origin + p * glyphHeight);
            StrokePolyline(placed, stroke, paint);
        }
        // Must advance just as `NumberWidth` measures, or the text drifts off centre. `Glyph` sets
        // w even for a character without strokes.
        origin.x += (w + kGlyphGap) * glyphHeight;
    }
    return total;
}

// Each glyph takes 5 columns and a blank one, and the last blank is dropped: three glyphs at scale
// 2 need (18 - 1) × 2 = 34 columns.
int SpriteCanvas::DotColumns(std::string_view text, int scale) {
    const int glyphs = static_cast<int>(text.size());
    return glyphs == 0 ? 0 : (glyphs * 6 - 1) * scale;
}

// `cell` is the top left corner counted in dots, not pixels; `pitch` is the pixels from one dot to
// the next. Each font dot becomes a block of scale × scale dots. The result equals `DotColumns`
// for the same text and scale.
int SpriteCanvas::DrawDots(std::string_view text, glm::ivec2 cell, int scale, float pitch,
                           const Paint& paint) {
    // Less than half the pitch, so neighbouring dots stay apart.
    const float radius = pitch * 0.42f;
    int column = cell.x;
    for (const char c : text) {
        if (const DotGlyph* glyph = DotGlyphOf(c)) {
            for (int row = 0; row < 7; ++row) {
                for (int bit = 0; bit < 5; ++bit) {
                    if (!(glyph->rows[row] & (0x10 >> bit))) continue;
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) {
                            // The half step puts the dot in the middle of its cell: column 2 at
                            // pitch 4 is centred on x = 10.
                            const glm::vec2 at(
                                (static_cast<float>(column + bit * scale + sx) + 0.5f) * pitch,
                                (static_cast<float>(cell.y + row * scale + sy) + 0.5f) * pitch);
                            FillCircle(at, radius, paint);
                        }
                }
            }
        }
        column += 6 * scale;
    }
    return column - cell.x - (text.empty() ? 0 : scale);
}

// Brightens or darkens the pixels already drawn by up to `amount` of their colour, so it belongs
// after the shapes it should affect.
void SpriteCanvas::Grain(float amount, unsigned seed) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            glm::vec4& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
            const float n = (Hash(x, y, seed) - 0.5f) * 2.0f * amount;
            // Colour is capped at alpha because a premultiplied channel above it would read back
            // brighter than 1. Alpha is kept, and clear pixels stay clear.
            p = glm::vec4(glm::min(glm::vec3(p) * (1.0f + n), glm::vec3(p.w)), p.w);
        }
    }
}

// Divides the alpha back out to give straight colour. Positions outside the canvas and pixels with
// zero alpha read as transparent black, which also avoids dividing by zero.
glm::vec4 SpriteCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    const glm::vec4 p = pixels_[static_cast<std::size_t>(y * width_ + x)];
    return p.w > 0.0f ? glm::vec4(glm::vec3(p) / p.w, p.w) : glm::vec4(0.0f);
}

// Four bytes for each pixel in red, green, blue, alpha order, top row first, rounded to the
// nearest value: 0.5 becomes 128.
std::vector<unsigned char> SpriteCanvas::Bytes() const {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width_ * height_ * 4));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec4 c = glm::clamp(Pixel(x, y), 0.0f, 1.0f);
            unsigned char* out = &bytes[static_cast<std::size_t>((y * width_ + x) * 4)];
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<unsigned char>(std::lround(c[i] * 255.0f));
        }
    }
    return bytes;
}

std::shared_ptr<Texture2D> SpriteCanvas::ToTexture() const {
    auto texture = Texture2D::Create(width_, height_, glm::vec4(0.0f));
    const std::vector<unsigned char> bytes = Bytes();
    std::vector<std::uint8_t>& out = texture->MutablePixels();
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Turns the rows upside down: the canvas counts from the top, but its top row goes last in the
    // texture. With height 4, row 0 lands in row 3.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&bytes[static_cast<std::size_t>(y) * row], row,
                    &out[static_cast<std::size_t>(height_ - 1 - y) * row]);
    texture->Apply();
    return texture;
}
