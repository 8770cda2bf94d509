/*
 * Paints coins, notes and tickets onto fixed-size canvases and returns each as a named sprite
 * picture. Each painter works from back to front: drop shadow, body, ornament, figures, then a
 * pass of grain, because later strokes cover earlier ones. Coins and notes take both their printed
 * figure and their sprite name from the same value text, so the two agree. All coordinates are
 * canvas pixels with y running downwards, so shadows are offset to the lower right.
 */
#include "menus/art/MoneyArt.h"

#include <cmath>
#include <cstdio>

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using ArtPalette::Shade;
using Paint = SpriteCanvas;

constexpr int kCoinSize = 128;
constexpr int kNoteWidth = 256, kNoteHeight = 128;
constexpr int kTicketWidth = 256, kTicketHeight = 128;

/// "0.5", "1", "20": the value as a coin or note shows it.
std::string ValueText(float value) {
    // Values within 0.001 of a whole number print without decimals, so 19.9996 gives "20"; others
    // get one decimal, so 0.5 gives "0.5".
    char text[16];
    if (std::abs(value - std::round(value)) < 1e-3f)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
    else
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The two zeros fill the slots where sliced frames give their border and its drawn size; money has
// no stretchable border.
SpriteSheet::Picture PictureOf(const std::string& name, const SpriteCanvas& canvas) {
    return {name, canvas.width(), canvas.height(), canvas.Bytes(), 0.0f, 0.0f};
}

/// Colour of a note by value, as a wallet tells them apart at a glance.
glm::vec4 NoteColour(float value) {
    // Each limit lies midway between neighbouring denominations: 7.5 between 5 and 10, 15 between
    // 10 and 20, 35 between 20 and 50, 75 between 50 and 100. A float that is slightly off
    // therefore still gets its colour.
    if (value < 7.5f) return {0.55f, 0.6f, 0.58f, 1.0f};    // grey-green
    if (value < 15.0f) return {0.86f, 0.38f, 0.33f, 1.0f};  // red
    if (value < 35.0f) return {0.33f, 0.55f, 0.86f, 1.0f};  // blue
    if (value < 75.0f) return {0.93f, 0.62f, 0.26f, 1.0f};  // orange
    return {0.3f, 0.7f, 0.45f, 1.0f};                       // green
}

}  // namespace

// Lookups by name depend on this spelling, so a change here must be matched wherever the names are
// written out.
std::string MoneyArt::NameOf(float value) {
    std::string text = ValueText(value);
    // The decimal point becomes an underscore: 0.5 goes through "0.5" to "coin_0_5".
    for (char& c : text)
        if (c == '.') c = '_';
    // The prefix follows the value alone, not the painter called, so callers should use Coin below
    // 5 and Note from 5 up.
    return (value < 5.0f ? "coin_" : "note_") + text;
}

SpriteSheet::Picture MoneyArt::Coin(float value) {
    SpriteCanvas c(kCoinSize, kCoinSize);
    const glm::vec2 centre(64.0f, 64.0f);
    const glm::vec4 brass{0.92f, 0.74f, 0.3f, 1.0f}, copper{0.78f, 0.46f, 0.26f, 1.0f};
    const glm::vec4 silver{0.8f, 0.82f, 0.84f, 1.0f};
    const bool twoMetal = value >= 2.0f;
    // Below 1 the coin is copper, from 1 to under 2 silver throughout, and from 2 a brass ring
    // around a silver face. So 0.5 is copper, 1 silver and 2 two-metal.
    const glm::vec4 outer = twoMetal ? brass : value < 1.0f ? copper : silver;
    const glm::vec4 inner = twoMetal ? silver : outer;
    // Shadow, milled rim, face with light from the top left.
    c.FillCircle(centre + glm::vec2(2.0f, 4.0f), 60.0f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.35f}));
    c.FillCircle(centre, 60.0f,
                 Paint::Gradient({20, 20}, {108, 108}, Shade(outer, 1.15f), Shade(outer, 0.7f)));
    // Sixty short ticks at 6 degree steps make one full turn. They span radii 55 to 59, inside the
    // rim's 60 and clear of the face's 50.
    for (int i = 0; i < 60; ++i) {
        const float a = static_cast<float>(i) * 6.0f * 3.14159265f / 180.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        c.StrokeLine(centre + d * 55.0f, centre + d * 59.0f, 1.4f,
                     Paint::Solid(Shade(outer, 0.6f)));
    }
    c.FillCircle(centre, 50.0f,
                 Paint::Gradient({30, 30}, {100, 100}, Shade(inner, 1.1f), Shade(inner, 0.82f)));
    c.StrokeCircle(centre, 50.0f, 2.0f, Paint::Solid(Shade(inner, 0.6f)));
    c.StrokeCircle(centre, 44.0f, 1.2f, Paint::Solid(Shade(inner, 0.7f)));
    const std::string text = ValueText(value);
    // Three characters or more, as in "0.5", need smaller figures to fit the face; "1" or "20"
    // keeps the full height.
    const float height = text.size() > 2 ? 38.0f : 50.0f;
    // A pale copy set slightly down and right goes first, so the dark figures drawn over it look
    // stamped into the metal.
    c.DrawNumber(text, centre + glm::vec2(1.5f, 2.0f), height, 9.0f,
                 Paint::Solid({1.0f, 1.0f, 1.0f, 0.45f}));
    c.DrawNumber(text, centre, height, 9.0f, Paint::Solid(Shade(inner, 0.38f)));
    c.Grain(0.05f, 7);
    return PictureOf(NameOf(value), c);
}

SpriteSheet::Picture MoneyArt::Note(float value) {
    SpriteCanvas c(kNoteWidth, kNoteHeight);
    const glm::vec4 colour = NoteColour(value);
    c.FillRoundRect({6, 8}, {252, 126}, 8.0f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.3f}));
    c.FillRoundRect(
        {2, 2}, {248, 120}, 8.0f,
        Paint::Gradient({0, 0}, {250, 120}, Shade(colour, 1.18f), Shade(colour, 0.86f)));
    c.StrokeRoundRect({10, 10}, {240, 112}, 5.0f, 2.0f, Paint::Solid(Shade(colour, 0.6f)));
    // Guilloche waves and a watermark disc.
    for (int k = 0; k < 5; ++k) {
        // Five waves have base lines at y 30, 46, 62, 78 and 94 and swing 5 pixels either way.
        // Adding k to the angle shifts each one by a radian, so neighbours don't run parallel. The
        // x range stays within the inner border at 10 and 240.
        std::vector<glm::vec2> wave;
        for (int x = 14; x <= 236; x += 4)
            wave.push_back(
                {static_cast<float>(x), 30.0f + 16.0f * static_cast<float>(k) +
                                            5.0f * std::sin(static_cast<float>(x) * 0.09f + k)});
        c.StrokePolyline(wave, 1.0f, Paint::Solid({1.0f, 1.0f, 1.0f, 0.22f}));
    }
    c.FillCircle({190, 61}, 30.0f, Paint::Solid({1.0f, 1.0f, 1.0f, 0.28f}));
    c.StrokeCircle({190, 61}, 30.0f, 2.0f, Paint::Solid(Shade(colour, 0.65f)));
    const std::string text = ValueText(value);
    const glm::vec4 ink = Shade(colour, 0.3f);
    c.DrawNumber(text, {32, 30}, 24.0f, 5.0f, Paint::Solid(ink));
    c.DrawNumber(text, {218, 94}, 24.0f, 5.0f, Paint::Solid(ink));
    // The large value also has a pale copy underneath, offset by 2 and 3 pixels, which must be
    // drawn before the ink.
    c.DrawNumber(text, {106, 68}, 62.0f, 11.0f, Paint::Solid({1.0f, 1.0f, 1.0f, 0.5f}));
    c.DrawNumber(text, {104, 65}, 62.0f, 11.0f, Paint::Solid(ink));
    c.Grain(0.06f, 11);
    return PictureOf(NameOf(value), c);
}

// The kind changes the band colour, the stripes, the mark and the sprite name; the layout is
// shared.
SpriteSheet::Picture MoneyArt::Ticket(bool normal) {
    SpriteCanvas c(kTicketWidth, kTicketHeight);
    const glm::vec4 paper{0.98f, 0.96f, 0.9f, 1.0f};
    const glm::vec4 band = normal ? ArtPalette::kBlue : ArtPalette::kAmber;
    c.FillRoundRect({6, 8}, {252, 126}, 6.0f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.3f}));
    c.FillRoundRect({2, 2}, {248, 120}, 6.0f, Paint::Solid(paper));
    // The stub covers the left edge up to x 60, and the perforation dots run just beyond it at x
    // 62.
    c.FillRoundRect({2, 2}, {60, 120}, 6.0f, Paint::Solid(band));
    // Perforation between the stub and the ticket.
    for (int y = 8; y < 120; y += 10)
        c.FillCircle({62, static_cast<float>(y)}, 2.2f, Paint::Solid(Shade(paper, 0.75f)));
    if (!normal) {
        // The last stripe starts at x 232 and ends at 246, just inside the paper's edge at 248.
        // They are drawn before the mark, at half opacity.
        for (int x = 70; x < 250; x += 18)
            c.StrokeLine({static_cast<float>(x), 116}, {static_cast<float>(x) + 14.0f, 102}, 4.0f,
                         Paint::Solid(glm::vec4(glm::vec3(band), 0.5f)));
    }
    // A small bus on the stub, the fare's lines, the kind's mark.
    c.FillRoundRect({13, 46}, {49, 72}, 4.0f, Paint::Solid(paper));
    c.FillRoundRect({16, 50}, {46, 60}, 2.0f, Paint::Solid(Shade(band, 0.8f)));
    c.FillCircle({21, 73}, 4.0f, Paint::Solid(ArtPalette::kInk));
    c.FillCircle({41, 73}, 4.0f, Paint::Solid(ArtPalette::kInk));
    const glm::vec4 ink = Shade(band, 0.55f);
    for (int i = 0; i < 3; ++i) {
        const float y = 30.0f + 16.0f * static_cast<float>(i);
        // The third line stops at 150 instead of 170, like the short last line of a paragraph.
        c.StrokeLine({80, y}, {i == 2 ? 150.0f : 170.0f, y}, 5.0f,
                     Paint::Solid(glm::vec4(glm::vec3(ArtPalette::kInk), 0.35f)));
    }
    // "1/2" is drawn smaller than "1" because its three characters share the same space.
    c.DrawNumber(normal ? "1" : "1/2", {200, 56}, normal ? 54.0f : 44.0f, 9.0f, Paint::Solid(ink));
    c.Grain(0.04f, normal ? 13u : 17u);
    return PictureOf(normal ? "ticket_normal" : "ticket_half", c);
}
