#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class Texture2D;

/// A small painter for pictures made in code (UI sprites, icons, money):
/// anti-aliased shapes from signed distances, composited over what is
/// already there. Coordinates are pixels, x right and y down from the
/// top-left corner, as an artist would lay a picture out; `ToTexture`
/// flips it into the renderer's bottom-up rows.
class SpriteCanvas {
public:
    /// Colour at a point (straight alpha, components 0…1).
    using Paint = std::function<glm::vec4(glm::vec2)>;

    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    static Paint Solid(const glm::vec4& color);
    /// From `a` at `from` to `b` at `to`, clamped beyond the ends.
    static Paint Gradient(glm::vec2 from, glm::vec2 to, const glm::vec4& a, const glm::vec4& b);

    void FillRoundRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint);
    void StrokeRoundRect(glm::vec2 min, glm::vec2 max, float radius, float width,
                         const Paint& paint);
    void FillCircle(glm::vec2 centre, float radius, const Paint& paint);
    void StrokeCircle(glm::vec2 centre, float radius, float width, const Paint& paint);
    /// A closed polygon (either winding).
    void FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint);
    /// A line with round ends.
    void StrokeLine(glm::vec2 a, glm::vec2 b, float width, const Paint& paint);
    void StrokePolyline(const std::vector<glm::vec2>& points, float width, const Paint& paint);
    /// A circular arc from `fromDegrees` to `toDegrees` (clockwise on screen,
    /// 0 pointing right), round ends.
    void StrokeArc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float width,
                   const Paint& paint);
    /// Digits, '.', '-', '/', ':', '+', '%' and 'x' in a stroke font, centred
    /// on `centre`, `height` tall; returns the drawn width.
    float DrawNumber(std::string_view text, glm::vec2 centre, float height, float stroke,
                     const Paint& paint);
    static float NumberWidth(std::string_view text, float height, float stroke);
    /// Text in a 5 × 7 dot-matrix font (capitals, digits, space, - . ' &;
    /// other characters as spaces) on a grid of dots `pitch` pixels apart,
    /// each glyph dot `scale` × `scale` grid dots; the top-left glyph dot at
    /// grid cell `cell`. Returns the grid columns used.
    int DrawDots(std::string_view text, glm::ivec2 cell, int scale, float pitch,
                 const Paint& paint);
    /// Grid columns `DrawDots` takes for the text at that scale.
    static int DotColumns(std::string_view text, int scale);
    /// Multiplies the colour (not the alpha) of covered pixels by 1 ± amount
    /// of a steady grain, for paper and metal.
    void Grain(float amount, unsigned seed);

    glm::vec4 Pixel(int x, int y) const;
    /// Rows copied bottom-up into a new texture.
    std::shared_ptr<Texture2D> ToTexture() const;
    /// Straight-alpha RGBA bytes, rows from the top.
    std::vector<unsigned char> Bytes() const;

private:
    using Distance = std::function<float(glm::vec2)>;
    /// Composites `paint` wherever the signed distance is below zero, with a
    /// one-pixel soft edge, inside the box [min, max].
    void Fill(glm::vec2 min, glm::vec2 max, const Distance& distance, const Paint& paint);

    int width_, height_;
    /// Premultiplied colour, rows from the top.
    std::vector<glm::vec4> pixels_;
};
