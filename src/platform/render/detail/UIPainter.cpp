/*
 * Paints the UI's images and texts into ImGui's background draw list, which lies under ImGui's own
 * windows. Rectangles and angles are worked out with y up, and points are turned to ImGui's y-down
 * space as they are emitted, after any rotation. DrawImage takes one of three routes: nine slices,
 * a single quad or a radial fan. DrawText parses and wraps a label, shrinks it until it fits, then
 * places it line by line. Both log what they paint when a report is attached, numbering entries
 * from one shared counter, so painting order can be compared.
 */
#include "platform/render/detail/UIPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include <imgui.h>

#include "platform/render/RenderTexture.h"
#include "platform/render/UIFrameReport.h"
#include "platform/render/UISprites.h"
#include "platform/render/detail/ImGuiLayer.h"
#include "platform/render/detail/RichText.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kDegrees = 0.01745329252f;
constexpr float kLineSpacing = 1.15f;
/// A text too big for its box shrinks by this factor up to this many times.
constexpr float kShrinkFactor = 0.92f;
// Eight steps of 0.92 leave about 0.51, so text never goes below roughly half its size.
constexpr int kShrinkSteps = 8;
/// A picture at least this opaque hides what is under it (for the report).
constexpr float kOpaqueAlpha = 0.85f;

ImU32 Color(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w, 0.0f, 1.0f)));
}

ImVec2 Im(const glm::vec2& v) {
    return ImVec2(v.x, v.y);
}

// Turns counter-clockwise for positive degrees while y is up, so it must be applied before the
// flip to ImGui's space.
glm::vec2 Rotate(const glm::vec2& p, const glm::vec2& pivot, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

/// Where a ray from `center` at `angle` (radians, counter-clockwise from +x)
/// leaves the rectangle.
glm::vec2 EdgePoint(const UIRect& r, const glm::vec2& center, float angle) {
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // The nearest side the ray heads for wins. Directions within 1e-6 of an axis ignore the sides
    // parallel to it: at 90 degrees rounding leaves a tiny x, and for a centre lying on a vertical
    // side that would give a distance of 0 and collapse the triangle.
    float t = FLT_MAX;
    if (dir.x > 1e-6f) t = std::min(t, (r.max.x - center.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.min.x - center.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.max.y - center.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.min.y - center.y) / dir.y);
    return center + dir * (t == FLT_MAX ? 0.0f : t);
}

/// The filled part of a bar, or the whole rectangle.
UIRect FilledRect(const UIRect& r, const Image& image) {
    if (image.type != Image::Type::Filled) return r;
    const float f = image.fillAmount();
    UIRect out = r;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        // Origin 1 anchors the fill to the right edge, other values to the left. A 200-wide bar at
        // 0.25 keeps its left 50 units, or its right 50 with origin 1.
        if (image.fillOrigin == 1)
            out.min.x = r.max.x - r.Width() * f;
        else
            out.max.x = r.min.x + r.Width() * f;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
        if (image.fillOrigin == 1)
            out.min.y = r.max.y - r.Height() * f;
        else
            out.max.y = r.min.y + r.Height() * f;
    }
    return out;
}
/// A sliced picture: nine quads, the corners unstretched.
void DrawSliced(ImDrawList* draw, void* id, const UIRect& r, const UISprite& sprite, float scale,
                const glm::vec2& screen, ImU32 tint) {
    const glm::vec2 uvSize = sprite.uvMax - sprite.uvMin;
    // The border is in texture pixels and is turned into a share of the whole texture. A sprite
    // covering half of a 256-pixel texture is 128 pixels wide, so a border of 16 gives 16 / 128 *
    // 0.5 = 0.0625.
    const float pixelsWide = sprite.texture ? sprite.texture->width() * uvSize.x : 1.0f;
    const float uvBorderX = pixelsWide > 0.0f ? sprite.border / pixelsWide * uvSize.x : 0.0f;
    const float pixelsHigh = sprite.texture ? sprite.texture->height() * uvSize.y : 1.0f;
    const float uvBorderY = pixelsHigh > 0.0f ? sprite.border / pixelsHigh * uvSize.y : 0.0f;
    // Capped at half the width and height so opposite corners cannot overlap. A bar 20 high with a
    // scaled border of 16 gets an edge of 10; its middle row then has no height and is skipped
    // below.
    const float edge = std::min({sprite.borderUnits * scale, r.Width() * 0.5f, r.Height() * 0.5f});
    // Columns left to right, rows top to bottom (ImGui's y down).
    const float xs[4] = {r.min.x, r.min.x + edge, r.max.x - edge, r.max.x};
    const float ys[4] = {screen.y - r.max.y, screen.y - r.max.y + edge, screen.y - r.min.y - edge,
                         screen.y - r.min.y};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorderX, sprite.uvMax.x - uvBorderX,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvBorderY, sprite.uvMax.y - uvBorderY,
                         sprite.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            draw->AddImage(id, ImVec2(xs[col], ys[row]), ImVec2(xs[col + 1], ys[row + 1]),
                           ImVec2(us[col], vs[row]), ImVec2(us[col + 1], vs[row + 1]), tint);
        }
    }
}

/// The part of `r` a picture of this aspect fills when it keeps its shape.
UIRect Fitted(const UIRect& r, float aspect) {
    // An empty rectangle is returned as it is, which also avoids dividing by a zero height.
    // Otherwise the longer side is cut and the result centred: 200 by 100 at aspect 1 becomes 100
    // by 100.
    if (aspect <= 0.0f || r.IsEmpty()) return r;
    glm::vec2 size = r.Size();
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    const glm::vec2 c = r.Center();
    return {c - size * 0.5f, c + size * 0.5f};
}

}  // namespace

void UIPainter::DrawImage(const UIDrawList::Element& element, const Image& image,
                          const glm::vec4& color) const {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const std::optional<UISprite> sprite =
        image.sprite.empty() ? std::nullopt : UISprites::FindSprite(image.sprite);
    const std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
    void* id = texture ? ImGuiLayer::TextureId(*texture) : nullptr;
    if (report_) {
        const bool opaque = color.w >= kOpaqueAlpha && image.type != Image::Type::Filled;
        // Logged before any early return, so a bar filled to nothing is still reported. The third
        // value is false when a sprite is named but no texture id was obtained for it.
        report_->pictures.push_back({UIFrameReport::PathOf(element.object), image.sprite,
                                     image.sprite.empty() || id != nullptr, element.rect, opaque,
                                     report_->drawn++});
    }
    // Render textures are stored bottom-up.
    const bool flip = texture && dynamic_cast<const RenderTexture*>(texture.get());
    const glm::vec2 uvMin = sprite ? sprite->uvMin : glm::vec2(0.0f);
    const glm::vec2 uvMax = sprite ? sprite->uvMax : glm::vec2(1.0f);
    const UIRect full =
        sprite && image.preserveAspect ? Fitted(element.rect, sprite->aspect) : element.rect;
    const auto uvOf = [&](const glm::vec2& p) {
        // Measured against the full rectangle, not the filled part, so a bar at 0.25 shows the
        // first quarter of its picture instead of squeezing all of it in. The lower bound keeps a
        // zero-sized rectangle from dividing by zero.
        const glm::vec2 t = (p - full.min) / glm::max(full.Size(), glm::vec2(1e-3f));
        const float v = flip ? t.y : 1.0f - t.y;
        return ImVec2(uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMin.y + (uvMax.y - uvMin.y) * v);
    };
    const auto place = [&](const glm::vec2& p) {
        return Im(ToImGui(Rotate(p, element.pivot, element.rotationDegrees)));
    };
    const ImU32 tint = Color(color);
    const bool radial = image.type == Image::Type::Filled &&
                        image.fillMethod != Image::FillMethod::Horizontal &&
                        image.fillMethod != Image::FillMethod::Vertical;
    if (!radial) {
        const UIRect r = FilledRect(full, image);
        if (r.IsEmpty()) return;
        // DrawSliced emits upright rectangles, so a rotated picture takes the quad route instead.
        // Filled bars with a border are sliced too, which keeps their corners in shape as they
        // shrink. A non-null `id` implies a sprite, so it is tested first.
        const bool sliced =
            id && sprite->border > 0.0f && element.rotationDegrees == 0.0f &&
            (image.type == Image::Type::Sliced || image.type == Image::Type::Filled);
        if (sliced) {
            const float scale = element.canvas ? element.canvas->ScaleFactorFor(screen_) : 1.0f;
            DrawSliced(draw, id, r, *sprite, scale, screen_, tint);
            return;
        }
        // Top left, top right, bottom right, bottom left with y up; the positions and texture
        // coordinates below must keep this same order.
        const glm::vec2 c[4] = {{r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}, r.min};
        if (id) {
            draw->AddImageQuad(id, place(c[0]), place(c[1]), place(c[2]), place(c[3]), uvOf(c[0]),
                               uvOf(c[1]), uvOf(c[2]), uvOf(c[3]), tint);
        } else {
            draw->AddQuadFilled(place(c[0]), place(c[1]), place(c[2]), place(c[3]), tint);
        }
        return;
    }
    // Radial fill: a fan from the centre (360), an edge (180) or a corner (90).
    float total = 360.0f, start = -90.0f;
    glm::vec2 centre = full.Center();
    const int origin = image.fillOrigin;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        // Angles run counter-clockwise from +x, so the starts are right for 1, top for 2, left for
        // 3 and bottom otherwise.
        start = (origin == 1 ? 0.0f : origin == 2 ? 90.0f : origin == 3 ? 180.0f : -90.0f);
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        total = 180.0f;
        centre = origin == 1   ? glm::vec2(full.min.x, centre.y)
                 : origin == 2 ? glm::vec2(centre.x, full.max.y)
                 : origin == 3 ? glm::vec2(full.max.x, centre.y)
                               : glm::vec2(centre.x, full.min.y);
        // Filled clockwise from the bottom edge, the sweep starts at 180 (left), passes 90 (up)
        // and ends at 0 (right).
        start = origin == 1 ? 90.0f : origin == 2 ? 0.0f : origin == 3 ? -90.0f : 180.0f;
    } else {
        total = 90.0f;
        centre = origin == 1   ? glm::vec2(full.min.x, full.max.y)
                 : origin == 2 ? full.max
                 : origin == 3 ? glm::vec2(full.max.x, full.min.y)
                               : full.min;
        start = origin == 1 ? 0.0f : origin == 2 ? -90.0f : origin == 3 ? 180.0f : 90.0f;
    }
    const float sweep = total * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
    // One triangle per 6 degrees and at least two: half of a full circle sweeps 180 degrees and
    // takes 30.
    const int steps = std::max(2, static_cast<int>(std::abs(sweep) / 6.0f));
    draw->PushTextureID(id ? id : ImGui::GetIO().Fonts->TexID);
    // Without a picture the fan samples the font atlas's white pixel, so the tint comes out as a
    // flat colour.
    const ImVec2 whiteUv = ImGui::GetFontTexUvWhitePixel();
    for (int i = 0; i < steps; ++i) {
        const float a0 =
            (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDegrees;
        const float a1 =
            (start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps)) * kDegrees;
        const glm::vec2 p[3] = {centre, EdgePoint(full, centre, a0), EdgePoint(full, centre, a1)};
        // Must match the three PrimVtx calls below, each of which writes one vertex and one index.
        draw->PrimReserve(3, 3);
        for (const glm::vec2& q : p)
            draw->PrimVtx(place(q), id ? uvOf(q) : whiteUv, tint);
    }
    draw->PopTextureID();
}

void UIPainter::DrawText(const UIDrawList::Element& element, const Text& text,
                         const glm::vec4& color) const {
    const std::string shown = text.text();
    if (shown.empty()) return;
    const float scale = element.canvas ? element.canvas->ScaleFactorFor(screen_) : 1.0f;
    float pixels = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
    // ImGuiLayer::Font expects sizes on the reference canvas, so the window's scale is divided out
    // again: size 24 at scale 1.5 is 36 pixels but asks for the 24 font. It is not updated when
    // the text shrinks, so the chosen font stays the same and is only drawn smaller.
    const float reference = pixels / std::max(ImGuiLayer::UiScale(), 0.01f);
    const bool boldText =
        text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const auto fontOf = [&](const TextRun& run) {
        return ImGuiLayer::Font(reference, boldText || run.bold);
    };
    // Captures `pixels` by reference, so wrapping again after a shrink measures at the new size.
    const auto measure = [&](const TextRun& run) {
        return fontOf(run)->CalcTextSizeA(pixels, FLT_MAX, 0.0f, run.text.c_str()).x;
    };
    const std::vector<TextRun> runs = RichText::Parse(shown, text.richText);
    std::vector<TextLine> lines = RichText::Wrap(runs, element.rect.Width(), measure);
    // Text that does not fit its box is drawn smaller (down to a fraction of
    // its size) rather than spilling over its neighbours.
    const auto fits = [&] {
        float widest = 0.0f;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        // The spacing of one line may hang over the box, as it holds no letters. Two lines at 20
        // pixels take 46, less 3 for that spacing and 0.5 of tolerance, so a box 42.5 high is
        // enough.
        return widest <= element.rect.Width() + 0.5f &&
               pixels * kLineSpacing * static_cast<float>(lines.size()) <=
                   element.rect.Height() + pixels * (kLineSpacing - 1.0f) + 0.5f;
    };
    bool spilled = false;
    for (int i = 0; !fits(); ++i) {
        // Reached after eight shrinks that still did not fit; the text is drawn anyway and
        // reported as spilled.
        if (i == kShrinkSteps) {
            spilled = true;
            break;
        }
        pixels *= kShrinkFactor;
        lines = RichText::Wrap(runs, element.rect.Width(), measure);
    }
    const float lineHeight = pixels * kLineSpacing;
    const float height = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(text.alignment);
    // The alignment counts along rows of three, so 5 means column 2 (right) and row 1 (middle).
    const int column = anchor % 3, row = anchor / 3;
    const UIRect& r = element.rect;
    // Top of the text block with y up; each line then moves down by lineHeight.
    float y = row == 0 ? r.max.y : row == 1 ? r.Center().y + height * 0.5f : r.min.y + height;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Starts inside out in x so that the first line sets both sides.
    UIRect ink{{FLT_MAX, y - height}, {-FLT_MAX, y}};
    for (const TextLine& line : lines) {
        const float left = column == 0   ? r.min.x
                           : column == 1 ? r.Center().x - line.width * 0.5f
                                         : r.max.x - line.width;
        ink.min.x = std::min(ink.min.x, left);
        ink.max.x = std::max(ink.max.x, left + line.width);
    }
    if (report_) {
        // The letters' cap height, not the line's leading, is what may not
        // touch a neighbour.
        const float leading = pixels * (kLineSpacing - 1.0f) * 0.5f;
        UIRect inked{{ink.min.x, ink.min.y + leading}, {ink.max.x, ink.max.y - leading}};
        if (element.clipped) inked = inked.Intersect(element.clip);
        // Text clipped away entirely gets no entry and uses up no order number.
        if (!inked.IsEmpty())
            report_->texts.push_back({UIFrameReport::PathOf(element.object), shown, inked, r,
                                      spilled, report_->drawn++});
    }
    for (const TextLine& line : lines) {
        float x = column == 0   ? r.min.x
                  : column == 1 ? r.Center().x - line.width * 0.5f
                                : r.max.x - line.width;
        for (const TextRun& run : line.runs) {
            // A colour tag replaces the colour but is still multiplied by the element's alpha, so
            // tagged words fade along with the rest.
            glm::vec4 c =
                run.color ? glm::vec4(glm::vec3(*run.color), run.color->w * color.w) : color;
            const glm::vec2 at =
                ToImGui(Rotate(glm::vec2(x, y), element.pivot, element.rotationDegrees));
            draw->AddText(fontOf(run), pixels, Im(at), Color(c), run.text.c_str());
            // Advances by the same measure used for wrapping, so the runs of a line add up to the
            // width it was aligned by.
            x += measure(run);
        }
        y -= lineHeight;
    }
}
