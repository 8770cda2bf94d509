/*
 * Turns one UI element into ImGui background draw list calls, working in y-up screen space and
 * flipping to ImGui's y-down space last. An image becomes a single quad when plain or bar-filled,
 * and a run of triangles around a centre when filled radially. The texture coordinates come from
 * unrotated positions, so rotation and partial fills leave the picture in place. Text is parsed
 * into runs, wrapped to the rectangle's width, then drawn run by run with the same fonts and sizes
 * it was measured with.
 */
#include "platform/render/detail/UIPainter.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include <imgui.h>

#include "platform/render/RenderTexture.h"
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

ImU32 Color(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w, 0.0f, 1.0f)));
}

ImVec2 Im(const glm::vec2& v) {
    return ImVec2(v.x, v.y);
}

// Positive degrees turn counter-clockwise because y points up here: (10, 0) about the origin by 90
// becomes (0, 10).
glm::vec2 Rotate(const glm::vec2& p, const glm::vec2& pivot, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

/// Where a ray from `center` at `angle` (radians, counter-clockwise from +x)
/// leaves the rectangle.
glm::vec2 EdgePoint(const UIRect& r, const glm::vec2& center, float angle) {
    // The nearest side the ray heads for decides the distance. In a 100 by 50 rectangle, from the
    // middle at 45 degrees, the right side is about 70.7 away and the top about 35.4, so the ray
    // leaves through the top at (75, 50). The 1e-6 thresholds matter when the centre lies on an
    // edge: a ray along that edge has a tiny rounding error in its other component, which would
    // otherwise give distance 0 and collapse the triangle.
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    float t = FLT_MAX;
    if (dir.x > 1e-6f) t = std::min(t, (r.max.x - center.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.min.x - center.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.max.y - center.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.min.y - center.y) / dir.y);
    return center + dir * (t == FLT_MAX ? 0.0f : t);
}

/// The filled part of a bar, or the whole rectangle.
UIRect FilledRect(const UIRect& r, const Image& image) {
    // Radial methods match neither branch below and get the whole rectangle back; DrawImage
    // handles their shape itself.
    if (image.type != Image::Type::Filled) return r;
    const float f = image.fillAmount();
    UIRect out = r;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        // Origin 1 keeps the far end fixed. For a bar from 0 to 200 filled to 0.25, it moves the
        // left side to 150; other origins move the right side to 50.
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
/// What a picture whose sprite the content lacks shows in its place: the
/// sprite's name in words ("coin_0_5" reads "coin 0.5"; an arrow ">>").
std::string PlaceholderCaption(const std::string& sprite) {
    if (sprite.rfind("arrow", 0) == 0) return ">>";
    std::string caption;
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        const char c = sprite[i];
        // The index checks come first, so the neighbours are read only inside the string. The
        // casts keep negative char values out of isdigit, which does not accept them.
        const bool between = i > 0 && i + 1 < sprite.size() &&
                             std::isdigit(static_cast<unsigned char>(sprite[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(sprite[i + 1]));
        caption += c == '_' ? (between ? '.' : ' ') : c;
    }
    return caption;
}

/// A steady colour per kind of missing sprite (the word before the first
/// '_'): the kinds the HUD uses have their own, others one of a palette.
glm::vec4 PlaceholderColor(const std::string& sprite) {
    // Without a '_' find returns npos, and substr then takes the whole name as the kind.
    const std::string kind = sprite.substr(0, sprite.find('_'));
    struct Kind {
        const char* name;
        glm::vec4 color;
    };
    static constexpr Kind kKinds[] = {
        {"coin", {0.86f, 0.72f, 0.3f, 1.0f}},    {"note", {0.55f, 0.78f, 0.55f, 1.0f}},
        {"ticket", {0.85f, 0.88f, 0.97f, 1.0f}}, {"button", {0.18f, 0.44f, 0.8f, 1.0f}},
        {"cash", {0.2f, 0.23f, 0.28f, 0.95f}},   {"arrow", {0.95f, 0.55f, 0.2f, 1.0f}}};
    for (const Kind& known : kKinds) {
        if (kind == known.name) return known.color;
    }
    static constexpr glm::vec4 kPalette[] = {
        {0.9f, 0.6f, 0.5f, 1.0f}, {0.7f, 0.6f, 0.85f, 1.0f}, {0.5f, 0.75f, 0.8f, 1.0f}};
    // FNV-1a over the kind's bytes, so a kind gets the same palette entry on every run, which
    // std::hash does not promise. Different kinds may share a colour.
    std::uint32_t hash = 2166136261u;
    for (const char c : kind)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return kPalette[hash % (sizeof kPalette / sizeof kPalette[0])];
}

}  // namespace

// Draws nothing but a quad unless the fill is radial. A null texture id has two causes, no sprite
// name or a name that was not found, and the quad path tells them apart by the name.
void UIPainter::DrawImage(const UIDrawList::Element& element, const Image& image,
                          const glm::vec4& color) const {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const std::shared_ptr<Texture> texture =
        image.sprite.empty() ? nullptr : UISprites::Find(image.sprite);
    void* id = texture ? ImGuiLayer::TextureId(*texture) : nullptr;
    // Render textures are stored bottom-up.
    const bool flip = texture && dynamic_cast<const RenderTexture*>(texture.get());
    const UIRect& full = element.rect;
    // Maps a position in the full rectangle to a texture coordinate. Dividing by the full size,
    // not the filled one, crops a half-filled bar's picture at u = 0.5 instead of squeezing it.
    // The lower bound on the size prevents division by zero. Ordinary textures have v = 0 at the
    // top, so v is inverted unless the texture is bottom-up.
    const auto uvOf = [&](const glm::vec2& p) {
        const glm::vec2 t = (p - full.min) / glm::max(full.Size(), glm::vec2(1e-3f));
        return ImVec2(t.x, flip ? t.y : 1.0f - t.y);
    };
    // Rotation has to come before the y flip; after it, the same angle would turn the other way on
    // screen.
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
        // Top left, top right, bottom right, bottom left: clockwise on screen, the winding ImGui's
        // anti-aliased fills expect. The texture coordinates below must keep the same order.
        const glm::vec2 c[4] = {{r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}, r.min};
        if (id) {
            draw->AddImageQuad(id, place(c[0]), place(c[1]), place(c[2]), place(c[3]), uvOf(c[0]),
                               uvOf(c[1]), uvOf(c[2]), uvOf(c[3]), tint);
        } else if (!image.sprite.empty()) {
            // A sprite the content does not have: a coloured card named after it.
            draw->AddQuadFilled(place(c[0]), place(c[1]), place(c[2]), place(c[3]),
                                Color(PlaceholderColor(image.sprite) * color));
            // Named only when nothing else on it says what it is (a button
            // has its label, a panel its texts).
            const bool labelled = element.object && element.object->GetComponentInChildren<Text>();
            const std::string caption = labelled ? "" : PlaceholderCaption(image.sprite);
            // Caption height is 40% of the card within 10 to 28 pixels: a card 50 high gets 20,
            // one 100 high is held at 28.
            const float pixels = std::clamp(r.Height() * 0.4f, 10.0f, 28.0f);
            ImFont* font = ImGuiLayer::Font(pixels / std::max(ImGuiLayer::UiScale(), 0.01f), true);
            const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, caption.c_str());
            const glm::vec2 at = ToImGui(r.Center());
            draw->AddText(font, pixels, ImVec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f),
                          Color(glm::vec4(0.08f, 0.08f, 0.1f, color.w)), caption.c_str());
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
        start = (origin == 1 ? 0.0f : origin == 2 ? 90.0f : origin == 3 ? 180.0f : -90.0f);
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        total = 180.0f;
        // The centre sits in the middle of the chosen edge: 1 left, 2 top, 3 right, otherwise
        // bottom. Filled clockwise from the bottom, the sweep starts at 180 (left), passes 90 (up)
        // and ends at 0 (right).
        centre = origin == 1   ? glm::vec2(full.min.x, centre.y)
                 : origin == 2 ? glm::vec2(centre.x, full.max.y)
                 : origin == 3 ? glm::vec2(full.max.x, centre.y)
                               : glm::vec2(centre.x, full.min.y);
        start = origin == 1 ? 90.0f : origin == 2 ? 0.0f : origin == 3 ? -90.0f : 180.0f;
    } else {
        total = 90.0f;
        // The centre is a corner: 1 top left, 2 top right, 3 bottom right, otherwise bottom left.
        // From the bottom left, a clockwise fill runs from 90 (up) to 0 (right).
        centre = origin == 1   ? glm::vec2(full.min.x, full.max.y)
                 : origin == 2 ? full.max
                 : origin == 3 ? glm::vec2(full.max.x, full.min.y)
                               : full.min;
        start = origin == 1 ? 0.0f : origin == 2 ? -90.0f : origin == 3 ? 180.0f : 90.0f;
    }
    // Clockwise is negative because angles grow counter-clockwise. A clockwise 360 fill at 0.25
    // sweeps -90 degrees, cut into 15 steps of 6.
    const float sweep = total * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
    const int steps = std::max(2, static_cast<int>(std::abs(sweep) / 6.0f));
    // The Prim calls below use whatever texture is current, so it is pushed here and must be
    // popped after the loop. Without a sprite texture, the font atlas's white pixel yields the
    // plain tint.
    draw->PushTextureID(id ? id : ImGui::GetIO().Fonts->TexID);
    const ImVec2 whiteUv = ImGui::GetFontTexUvWhitePixel();
    for (int i = 0; i < steps; ++i) {
        // Both angles use the same formula, so a triangle's end matches the next one's start and
        // no gap opens between them.
        const float a0 =
            (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDegrees;
        const float a1 =
            (start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps)) * kDegrees;
        const glm::vec2 p[3] = {centre, EdgePoint(full, centre, a0), EdgePoint(full, centre, a1)};
        // The reservation must match what is written: PrimVtx adds one vertex and one index, three
        // times per triangle.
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
    const float pixels = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
    // The font is requested in units before UI scaling, while measuring and drawing use the final
    // pixel size.
    const float reference = pixels / std::max(ImGuiLayer::UiScale(), 0.01f);
    const bool boldText =
        text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const auto fontOf = [&](const TextRun& run) {
        return ImGuiLayer::Font(reference, boldText || run.bold);
    };
    // Wrapping, alignment and the advance between runs all rely on this width, so it must use the
    // font and size that AddText gets.
    const auto measure = [&](const TextRun& run) {
        return fontOf(run)->CalcTextSizeA(pixels, FLT_MAX, 0.0f, run.text.c_str()).x;
    };
    const std::vector<TextLine> lines =
        RichText::Wrap(RichText::Parse(shown, text.richText), element.rect.Width(), measure);
    const float lineHeight = pixels * kLineSpacing;
    const float height = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(text.alignment);
    // The alignment value is read as a 3 by 3 grid, row by row from the top: 5 gives column 2 and
    // row 1, right-aligned and vertically centred.
    const int column = anchor % 3, row = anchor / 3;
    const UIRect& r = element.rect;
    // y is the top of the first line. Three lines of 20 pixel text are 23 apart and 69 high, so a
    // centred block starts 34.5 above the middle.
    float y = row == 0 ? r.max.y : row == 1 ? r.Center().y + height * 0.5f : r.min.y + height;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    for (const TextLine& line : lines) {
        float x = column == 0   ? r.min.x
                  : column == 1 ? r.Center().x - line.width * 0.5f
                                : r.max.x - line.width;
        for (const TextRun& run : line.runs) {
            // A run's own colour replaces the RGB, but its alpha is multiplied by the element's,
            // so coloured runs fade along with the rest.
            glm::vec4 c =
                run.color ? glm::vec4(glm::vec3(*run.color), run.color->w * color.w) : color;
            const glm::vec2 at =
                ToImGui(Rotate(glm::vec2(x, y), element.pivot, element.rotationDegrees));
            draw->AddText(fontOf(run), pixels, Im(at), Color(c), run.text.c_str());
            x += measure(run);
        }
        y -= lineHeight;
    }
}
