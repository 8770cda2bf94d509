/*
 * Draws the driving HUD's glyphs and gauge parts from plain shapes at fixed pixel coordinates. All
 * joins the lists from Controls and Gauges, where each entry gives a name and a paint function to
 * Glyph, which makes a fresh canvas, runs the function and takes the pixels. Later shapes land
 * over earlier ones, so dark details have to follow the white they sit on. The y axis points down,
 * so angles run clockwise from the right: 90 is the bottom and 270 the top.
 */
#include "menus/art/HudIconArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using namespace ArtPalette;
using Canvas = SpriteCanvas;

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;
/// The glyphs' ink: white, so the image's colour tints them.
constexpr glm::vec4 kGlyph{1.0f, 1.0f, 1.0f, 1.0f};
/// Cut-outs inside a glyph (a window, a lens) read dark on any button.
constexpr glm::vec4 kHole{0.08f, 0.1f, 0.14f, 0.85f};

// The paint function runs before Bytes is read and is not kept afterwards. Width and height go to
// both the canvas and the picture, so the stated size matches the pixels.
SpriteSheet::Picture Glyph(const std::string& name, const std::function<void(Canvas&)>& paint,
                           int width = kSize, int height = kSize) {
    Canvas c(width, height);
    paint(c);
    return {name, width, height, c.Bytes(), 0.0f, 0.0f};
}

Canvas::Paint Ink(const glm::vec4& colour = kGlyph) {
    return Canvas::Solid(colour);
}

// Angles may pass 360 or fall below 0, since cosine and sine repeat: 405 lands where 45 does, and
// -90 is straight up.
glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return centre + glm::vec2(std::cos(a), std::sin(a)) * radius;
}

/// A headlamp seen from the side, its lens to the right, with four beams to
/// the left: dipped (slanting down) or full (level).
void Headlamp(Canvas& c, bool full) {
    std::vector<glm::vec2> lamp{{74, 34}};
    // Seventeen points, 11.25° apart, carry the rim from (74, 34) through (104, 64) to (74, 94);
    // closing the polygon gives the lamp its flat back.
    for (int i = 0; i <= 16; ++i)
        lamp.push_back(OnCircle({74, 64}, 30.0f, -90.0f + 180.0f * static_cast<float>(i) / 16.0f));
    c.FillPolygon(lamp, Ink());
    // Added to the far end only: the first dipped beam falls from y = 40 to 52, while the full
    // beam stays at 40.
    const float drop = full ? 0.0f : 12.0f;
    for (int i = 0; i < 4; ++i) {
        const float y = 40.0f + 16.0f * static_cast<float>(i);
        c.StrokeLine({62, y}, {18, y + drop}, 8.0f, Ink());
    }
}

/// An arrow along x: `direction` −1 points left, +1 right.
void Arrow(Canvas& c, float direction) {
    // Mirrors the outline about x = 64, so the tip's offset of 52 becomes 116 when pointing right
    // and 12 when pointing left. One list of corners serves both arrows.
    const auto x = [direction](float fromCentre) { return 64.0f + direction * fromCentre; };
    c.FillPolygon(
        {{x(52), 64}, {x(6), 22}, {x(6), 46}, {x(-48), 46}, {x(-48), 82}, {x(6), 82}, {x(6), 106}},
        Ink());
}

void Gear(Canvas& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        // Each tooth tapers from 28° wide at radius 34 to 18° at radius 54. Its root lies inside
        // the disc of radius 40 painted afterwards, so no seam shows between tooth and wheel.
        c.FillPolygon({OnCircle({64, 64}, 34.0f, a - 14.0f), OnCircle({64, 64}, 54.0f, a - 9.0f),
                       OnCircle({64, 64}, 54.0f, a + 9.0f), OnCircle({64, 64}, 34.0f, a + 14.0f)},
                      Ink());
    }
    c.FillCircle({64, 64}, 40.0f, Ink());
    c.FillCircle({64, 64}, 15.0f, Ink(kHole));
}

void Dial(Canvas& c) {
    const glm::vec2 centre{64, 104};
    // The scale spans 160°, from 190 on the left to 350 on the right. This dark arc goes first,
    // wider and 2° longer at each end, so it borders the coloured arcs.
    c.StrokeArc(centre, 54.0f, 188.0f, 352.0f, 12.0f, Ink({0.08f, 0.1f, 0.14f, 0.55f}));
    c.StrokeArc(centre, 54.0f, 190.0f, 214.0f, 8.0f, Ink(kRed));
    c.StrokeArc(centre, 54.0f, 216.0f, 350.0f, 8.0f, Ink());
    for (int i = 0; i <= 4; ++i) {
        // Ticks fall at 190, 230, 270, 310 and 350, the two ends and the quarters, so the 40° step
        // has to change if the arc's range does.
        const float a = 190.0f + 40.0f * static_cast<float>(i);
        c.StrokeLine(OnCircle(centre, 38.0f, a), OnCircle(centre, 46.0f, a), 5.0f, Ink());
    }
    // "E" under the left end, "F" under the right, in the dot font.
    c.DrawDots("E", {13, 44}, 1, 2.0f, Ink(kRed));
    c.DrawDots("F", {48, 44}, 1, 2.0f, Ink());
}

/// A round dial of the cab's dashboard: a dark face with a rim and a scale
/// of 270° from down-left round the top to down-right, ten steps with a
/// longer tick at every other one; the numbers are the dashboard's texts.
void Face(Canvas& c) {
    const glm::vec2 centre{64, 64};
    c.FillCircle(centre, 62.0f, Ink({0.05f, 0.06f, 0.09f, 0.92f}));
    c.StrokeCircle(centre, 60.0f, 4.0f, Ink({0.55f, 0.6f, 0.68f, 1.0f}));
    // The end is written as 405, not 45, so that it exceeds the start by the full 270° sweep; the
    // ticks below cover the same range in steps of 27°.
    c.StrokeArc(centre, 50.0f, 135.0f, 405.0f, 4.0f, Ink());
    for (int i = 0; i <= 10; ++i) {
        const float a = 135.0f + 27.0f * static_cast<float>(i);
        const float inner = i % 2 == 0 ? 38.0f : 43.0f;
        c.StrokeLine(OnCircle(centre, inner, a), OnCircle(centre, 50.0f, a), 4.0f, Ink());
    }
}

void Needle(Canvas& c) {
    // Laid out for a canvas 32 wide, with x = 16 as its middle. The hub at (16, 112) is painted
    // after the blade to cover its blunt end at y = 110.
    c.FillPolygon({{16, 2}, {21, 110}, {11, 110}}, Ink(kAmber));
    c.FillCircle({16, 112}, 11.0f, Ink());
    c.FillCircle({16, 112}, 5.0f, Ink(kHole));
}

std::vector<SpriteSheet::Picture> Controls() {
    std::vector<SpriteSheet::Picture> icons;
    icons.push_back(Glyph("icon_pause", [](Canvas& c) {
        c.FillRoundRect({34, 26}, {56, 102}, 6.0f, Ink());
        c.FillRoundRect({72, 26}, {94, 102}, 6.0f, Ink());
    }));
    icons.push_back(Glyph("icon_play", [](Canvas& c) {
        c.FillPolygon({{40, 24}, {40, 104}, {104, 64}}, Ink());
    }));
    icons.push_back(Glyph("icon_restart", [](Canvas& c) {
        // The ring leaves a 90° gap from 310 round to 40. The arrowhead's corners are offsets from
        // the arc's end, about (88, 37), so it moves with the radius or end angle but does not
        // turn with them.
        c.StrokeArc({64, 66}, 38.0f, 40.0f, 310.0f, 13.0f, Ink());
        const glm::vec2 end = OnCircle({64, 66}, 38.0f, 310.0f);
        c.FillPolygon({end + glm::vec2(-16, -14), end + glm::vec2(20, -10), end + glm::vec2(6, 22)},
                      Ink());
    }));
    icons.push_back(Glyph("icon_menu", [](Canvas& c) {
        c.FillPolygon({{14, 64}, {64, 18}, {114, 64}, {100, 64}, {64, 32}, {28, 64}}, Ink());
        c.FillRoundRect({32, 58}, {96, 110}, 4.0f, Ink());
        c.FillRoundRect({54, 76}, {74, 110}, 3.0f, Ink(kHole));
    }));
    icons.push_back(Glyph("icon_settings", Gear));
    icons.push_back(Glyph("icon_options", [](Canvas& c) {
        for (int i = 0; i < 3; ++i) {
            const float y = 32.0f + 32.0f * static_cast<float>(i);
            const float knob = i == 1 ? 84.0f : (i == 0 ? 44.0f : 64.0f);
            c.StrokeLine({18, y}, {110, y}, 8.0f, Ink());
            c.FillCircle({knob, y}, 13.0f, Ink());
            c.FillCircle({knob, y}, 6.0f, Ink(kHole));
        }
    }));
    icons.push_back(Glyph("icon_camera", [](Canvas& c) {
        c.FillRoundRect({42, 26}, {78, 44}, 5.0f, Ink());
        c.FillRoundRect({14, 38}, {114, 104}, 12.0f, Ink());
        c.FillCircle({64, 71}, 25.0f, Ink(kHole));
        c.StrokeCircle({64, 71}, 16.0f, 6.0f, Ink());
        c.FillCircle({98, 52}, 5.0f, Ink(kHole));
    }));
    icons.push_back(Glyph("icon_headlights", [](Canvas& c) { Headlamp(c, false); }));
    icons.push_back(Glyph("icon_high_beam", [](Canvas& c) { Headlamp(c, true); }));
    icons.push_back(Glyph("icon_wipers", [](Canvas& c) {
        c.StrokeArc({64, 108}, 62.0f, 200.0f, 340.0f, 8.0f, Ink());
        c.StrokeLine({64, 108}, OnCircle({64, 108}, 58.0f, 238.0f), 9.0f, Ink());
        // The thicker blade lies over the outer part of the arm, from radius 22 to 58. Both
        // strokes use 238°, and that angle has to change in both together.
        c.StrokeLine(OnCircle({64, 108}, 22.0f, 238.0f), OnCircle({64, 108}, 58.0f, 238.0f), 15.0f,
                     Ink());
        c.FillCircle({64, 108}, 9.0f, Ink());
        for (const glm::vec2 drop : {glm::vec2(84, 64), glm::vec2(100, 84), glm::vec2(78, 90)})
            c.FillCircle(drop, 5.0f, Ink());
    }));
    icons.push_back(Glyph("icon_indicator_left", [](Canvas& c) { Arrow(c, -1.0f); }));
    icons.push_back(Glyph("icon_indicator_right", [](Canvas& c) { Arrow(c, 1.0f); }));
    icons.push_back(Glyph("icon_horn", [](Canvas& c) {
        c.FillPolygon({{14, 52}, {40, 52}, {80, 22}, {80, 106}, {40, 76}, {14, 76}}, Ink());
        c.StrokeArc({80, 64}, 18.0f, -45.0f, 45.0f, 7.0f, Ink());
        c.StrokeArc({80, 64}, 34.0f, -45.0f, 45.0f, 7.0f, Ink());
    }));
    return icons;
}

std::vector<SpriteSheet::Picture> Gauges() {
    std::vector<SpriteSheet::Picture> icons;
    icons.push_back(Glyph("icon_fuel", [](Canvas& c) {
        c.FillRoundRect({24, 18}, {80, 114}, 8.0f, Ink());
        c.FillRoundRect({34, 28}, {70, 56}, 4.0f, Ink(kHole));
        c.StrokePolyline({{80, 40}, {98, 40}, {104, 50}, {104, 92}, {96, 100}, {90, 92}, {90, 70}},
                         7.0f, Ink());
        c.FillRoundRect({16, 106}, {88, 116}, 3.0f, Ink());
    }));
    icons.push_back(Glyph("icon_damage", [](Canvas& c) {
        c.StrokeLine({30, 98}, {76, 52}, 18.0f, Ink());
        c.FillCircle({86, 42}, 26.0f, Ink());
        c.FillPolygon({{86, 42}, {104, 6}, {122, 24}}, Ink(kHole));
        c.FillCircle({30, 98}, 6.0f, Ink(kHole));
    }));
    icons.push_back(Glyph("icon_info", [](Canvas& c) {
        c.StrokeCircle({64, 64}, 52.0f, 9.0f, Ink());
        c.FillCircle({64, 38}, 9.0f, Ink());
        c.StrokeLine({64, 60}, {64, 96}, 15.0f, Ink());
    }));
    icons.push_back(Glyph("icon_question", [](Canvas& c) {
        c.StrokeCircle({64, 64}, 52.0f, 9.0f, Ink());
        // The hook turns 225°, from the left over the top to about (77, 63) at the lower right.
        // The next stroke starts from that same point, so the stem joins it without a gap.
        c.StrokeArc({64, 50}, 18.0f, 180.0f, 405.0f, 12.0f, Ink());
        c.StrokeLine(OnCircle({64, 50}, 18.0f, 405.0f), {64, 78}, 12.0f, Ink());
        c.FillCircle({64, 98}, 8.0f, Ink());
    }));
    icons.push_back(Glyph("icon_keys", [](Canvas& c) {
        c.StrokeRoundRect({10, 32}, {118, 100}, 10.0f, 7.0f, Ink());
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col) {
                const glm::vec2 at(22.0f + 18.0f * static_cast<float>(col),
                                   44.0f + 16.0f * static_cast<float>(row));
                c.FillRoundRect(at, at + glm::vec2(12, 10), 2.0f, Ink());
            }
        c.FillRoundRect({38, 80}, {90, 90}, 2.0f, Ink());
    }));
    icons.push_back(Glyph("icon_close", [](Canvas& c) {
        c.StrokeLine({32, 32}, {96, 96}, 14.0f, Ink());
        c.StrokeLine({96, 32}, {32, 96}, 14.0f, Ink());
    }));
    icons.push_back(Glyph("icon_clock", [](Canvas& c) {
        c.StrokeCircle({64, 64}, 50.0f, 9.0f, Ink());
        c.StrokeLine({64, 64}, {64, 32}, 9.0f, Ink());
        c.StrokeLine({64, 64}, {88, 76}, 9.0f, Ink());
    }));
    icons.push_back(Glyph("icon_speed", [](Canvas& c) {
        c.StrokeArc({64, 82}, 50.0f, 180.0f, 360.0f, 10.0f, Ink());
        c.StrokeLine({64, 82}, OnCircle({64, 82}, 40.0f, 310.0f), 9.0f, Ink());
        c.FillCircle({64, 82}, 9.0f, Ink());
    }));
    icons.push_back(Glyph("gauge_dial", Dial, kSize, kSize));
    // The one picture in this list that is not 128 wide; the width has to suit the coordinates in
    // Needle.
    icons.push_back(Glyph("gauge_needle", Needle, 32, kSize));
    icons.push_back(Glyph("gauge_face", Face, kSize, kSize));
    return icons;
}

}  // namespace

std::vector<SpriteSheet::Picture> HudIconArt::All() {
    std::vector<SpriteSheet::Picture> icons = Controls();
    // The temporary list lives until the loop ends, so its pictures can be moved out rather than
    // copied. Appending puts the gauges after the controls, an order that GameSprites::Names
    // passes on.
    for (SpriteSheet::Picture& gauge : Gauges())
        icons.push_back(std::move(gauge));
    return icons;
}
