/*
 * Paints the on-screen driving controls in code and returns them as named pictures from All.
 * Picture makes a canvas, lets a paint function draw on it and packs the bytes; Icon does the same
 * at the common square size, and the outline ring is packed separately because it carries border
 * values. Painters use fixed pixel coordinates with y downwards, and often lay a shadow first,
 * then the body, then highlights and glyphs, since later calls cover earlier ones.
 */
#include "menus/art/ControlsArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using namespace ArtPalette;
using Canvas = SpriteCanvas;

// Side of the square icons. Their painters assume it, for instance by mirroring about x = 64, so
// it cannot change alone.
constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;
/// The outline ring: its picture's side, the pixels kept at each edge and
/// how wide those are drawn, canvas units.
constexpr int kOutlineSize = 64;
// 24 pixels from either side leave 16 of the 64 in the middle. The rounded corners end about 17
// pixels in, so they fall within the kept border.
constexpr float kOutlineBorder = 24.0f;
constexpr float kOutlineUnits = 14.0f;

constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.32f};
constexpr glm::vec4 kRubber{0.16f, 0.17f, 0.19f, 1.0f};
constexpr glm::vec4 kSteel{0.72f, 0.75f, 0.8f, 1.0f};
constexpr glm::vec4 kIndicatorGreen{0.3f, 0.9f, 0.42f, 1.0f};
constexpr glm::vec4 kLamp{0.98f, 0.95f, 0.78f, 1.0f};

Canvas::Paint Fill(const glm::vec4& colour) {
    return Canvas::Solid(colour);
}

// paint must run before Bytes is read; the trailing zeros mean no kept border.
SpriteSheet::Picture Picture(const std::string& name, int width, int height,
                             const std::function<void(Canvas&)>& paint) {
    Canvas c(width, height);
    paint(c);
    return {name, width, height, c.Bytes(), 0.0f, 0.0f};
}

SpriteSheet::Picture Icon(const std::string& name, const std::function<void(Canvas&)>& paint) {
    return Picture(name, kSize, kSize, paint);
}

// Positive degrees turn clockwise on screen because y grows downwards. Turning (64, 42) about (64,
// 104) by 28 gives about (93, 49), so the point moves to the right.
glm::vec2 Turned(glm::vec2 p, glm::vec2 about, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const glm::vec2 d = p - about;
    return about +
           glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

/// A round glassy button face the glyph sits on.
void Disc(Canvas& c, const glm::vec4& colour) {
    // Set 3 lower and 2 larger than the face, the shadow shows mainly along the bottom and still
    // ends at 127, inside the picture.
    c.FillCircle({64, 67}, 60.0f, Fill(kShadow));
    c.FillCircle({64, 64}, 58.0f,
                 Canvas::Gradient({64, 6}, {64, 122}, Shade(colour, 1.25f), Shade(colour, 0.75f)));
    c.StrokeCircle({64, 64}, 56.0f, 2.5f, Fill({1.0f, 1.0f, 1.0f, 0.25f}));
}

/// A pedal: a metal plate with rubber ribs, `rim` round its edge.
void Pedal(Canvas& c, const glm::vec4& rim, int ribs) {
    c.FillRoundRect({10, 12}, {122, 188}, 22.0f, Fill(kShadow));
    c.FillRoundRect({8, 6}, {120, 182}, 22.0f,
                    Canvas::Gradient({8, 6}, {120, 182}, Shade(kSteel, 1.1f), Shade(kSteel, 0.6f)));
    c.StrokeRoundRect({9, 7}, {119, 181}, 21.0f, 5.0f, Fill(rim));
    c.FillRoundRect({22, 20}, {106, 168}, 12.0f, Fill(kRubber));
    // Shares the rubber's 148 pixels of height, 20 to 168, among the ribs; the added half centres
    // a rib in its share. Four ribs give a step of 37 and lines at 38.5, 75.5, 112.5 and 149.5.
    // ribs must not be zero.
    const float step = 148.0f / static_cast<float>(ribs);
    for (int i = 0; i < ribs; ++i) {
        const float y = 20.0f + step * (static_cast<float>(i) + 0.5f);
        c.StrokeLine({32, y}, {96, y}, 6.0f, Fill({0.32f, 0.34f, 0.38f, 1.0f}));
    }
}

/// A wide arrow pointing left (or right, mirrored).
std::vector<glm::vec2> Arrow(bool right, float tipX, float tailX, float half, float stem) {
    // Seven points from the tip round the head and shaft; the head is 40 long, half is its half
    // height and stem that of the shaft. Mirroring takes x to 128 - x, so a tip at 8 moves to 120.
    std::vector<glm::vec2> points{{tipX, 64},
                                  {tipX + 40.0f, 64 - half},
                                  {tipX + 40.0f, 64 - stem},
                                  {tailX, 64 - stem},
                                  {tailX, 64 + stem},
                                  {tipX + 40.0f, 64 + stem},
                                  {tipX + 40.0f, 64 + half}};
    if (right) {
        for (glm::vec2& p : points)
            p.x = 128.0f - p.x;
    }
    return points;
}

void Indicator(Canvas& c, bool right) {
    c.FillPolygon(Arrow(right, 10.0f, 116.0f, 50.0f, 22.0f), Fill(kShadow));
    std::vector<glm::vec2> arrow = Arrow(right, 8.0f, 114.0f, 48.0f, 20.0f);
    c.FillPolygon(arrow, Canvas::Gradient({0, 16}, {0, 112}, Shade(kIndicatorGreen, 1.15f),
                                          Shade(kIndicatorGreen, 0.7f)));
    // Repeats the first point, as the polyline would otherwise leave one edge at the tip open.
    arrow.push_back(arrow.front());
    c.StrokePolyline(arrow, 3.0f, Fill({1.0f, 1.0f, 1.0f, 0.4f}));
}

void SteerButton(Canvas& c, bool right) {
    Disc(c, Shade(kBlue, 0.8f));
    const float s = right ? -1.0f : 1.0f;
    // Mirrors for the right button: s = 1 returns v, s = -1 returns 128 - v, so 40 becomes 88.
    const auto x = [s](float v) { return 64.0f - s * (64.0f - v); };
    c.StrokePolyline({{x(74), 30}, {x(40), 64}, {x(74), 98}}, 16.0f, Fill(kWhite));
    c.StrokePolyline({{x(98), 40}, {x(74), 64}, {x(98), 88}}, 10.0f,
                     Fill({1.0f, 1.0f, 1.0f, 0.55f}));
}

/// A headlamp on the left with its beam to the right: `beam` 0 off, 1
/// dipped, 2 full.
void Headlamp(Canvas& c, int beam) {
    const glm::vec4 lamp = beam == 0 ? kGrey : kLamp;
    std::vector<glm::vec2> shape;
    for (int i = 0; i <= 20; ++i) {
        // Half an ellipse bulging left: a runs from -90 to 90 degrees, giving (50, 30), then (20,
        // 64) halfway at i = 10, then (50, 98).
        const float a = (-90.0f + 180.0f * static_cast<float>(i) / 20.0f) * kPi / 180.0f;
        shape.push_back(glm::vec2(50, 64) + glm::vec2(-std::cos(a) * 30.0f, std::sin(a) * 34.0f));
    }
    c.FillPolygon(shape, Fill(lamp));
    c.StrokeLine({50, 30}, {50, 98}, 6.0f, Fill(lamp));
    // Off has a slash in place of rays, so it returns before the beam is drawn.
    if (beam == 0) {
        c.StrokeLine({22, 106}, {112, 22}, 9.0f, Fill(kRed));
        return;
    }
    // Dipped rays end 16 lower than they start, the first going from (62, 40) to (116, 56); full
    // beam rays stay level.
    const float drop = beam == 1 ? 16.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float y = 40.0f + 16.0f * static_cast<float>(i);
        c.StrokeLine({62, y}, {116, y + drop}, 8.0f, Fill(beam == 1 ? kLamp : kSky));
    }
}

void Wheel(Canvas& c) {
    const glm::vec2 centre{128, 128};
    c.FillCircle(centre + glm::vec2(0, 5), 124.0f, Fill(kShadow));
    c.StrokeCircle(centre, 106.0f, 30.0f,
                   Canvas::Gradient({0, 0}, {256, 256}, {0.36f, 0.38f, 0.42f, 1.0f}, kRubber));
    c.StrokeCircle(centre, 118.0f, 3.0f, Fill({1.0f, 1.0f, 1.0f, 0.22f}));
    // Grips on the rim, then the three spokes.
    for (const float a : {-60.0f, 60.0f, 180.0f}) {
        const float r = a * kPi / 180.0f;
        // Angles here count clockwise from straight up: 0 is up, 90 right, 180 down. So the grips
        // sit at the upper left, the upper right and the bottom.
        const glm::vec2 d(std::sin(r), -std::cos(r));
        c.StrokeLine(centre + d * 92.0f, centre + d * 120.0f, 8.0f, Fill(kBlue));
    }
    for (const float a : {-90.0f, 90.0f, 180.0f}) {
        const float r = a * kPi / 180.0f;
        const glm::vec2 d(std::sin(r), -std::cos(r));
        // Runs from 30, under the hub of radius 46 painted later, to 96, just onto the rim, so no
        // gap shows at either end.
        c.StrokeLine(centre + d * 30.0f, centre + d * 96.0f, 22.0f,
                     Fill({0.24f, 0.26f, 0.3f, 1.0f}));
    }
    // The hub is the horn pad.
    c.FillCircle(centre, 46.0f,
                 Canvas::Gradient({128, 82}, {128, 174}, {0.32f, 0.35f, 0.4f, 1.0f},
                                  {0.14f, 0.15f, 0.18f, 1.0f}));
    c.StrokeCircle(centre, 44.0f, 3.0f, Fill({1.0f, 1.0f, 1.0f, 0.2f}));
    c.FillPolygon({{104, 118}, {120, 118}, {146, 102}, {146, 154}, {120, 138}, {104, 138}},
                  Fill(kWhite));
}

void Horn(Canvas& c) {
    c.FillPolygon({{18, 52}, {40, 52}, {86, 22}, {86, 106}, {40, 76}, {18, 76}}, Fill(kShadow));
    c.FillPolygon({{16, 48}, {38, 48}, {84, 18}, {84, 102}, {38, 72}, {16, 72}},
                  Canvas::Gradient({0, 18}, {0, 102}, Shade(kAmber, 1.1f), Shade(kAmber, 0.75f)));
    for (int i = 0; i < 3; ++i) {
        // Sound waves at radii 18, 32 and 46, fading from 0.9 to 0.5 opacity.
        const float r = 18.0f + 14.0f * static_cast<float>(i);
        c.StrokeArc({86, 60}, r, -45.0f, 45.0f, 6.0f,
                    Fill({1.0f, 1.0f, 1.0f, 0.9f - 0.2f * static_cast<float>(i)}));
    }
}

void Wipers(Canvas& c) {
    // The windscreen, a blade swept across it and the drops it left.
    c.FillPolygon({{10, 104}, {24, 24}, {104, 24}, {118, 104}}, Fill({0.5f, 0.72f, 0.92f, 0.85f}));
    c.StrokePolyline({{10, 104}, {24, 24}, {104, 24}, {118, 104}, {10, 104}}, 5.0f, Fill(kWhite));
    c.StrokeArc({64, 104}, 62.0f, 200.0f, 270.0f, 12.0f, Fill({0.85f, 0.92f, 1.0f, 0.7f}));
    // The arc ends straight up at 270 degrees and the blade stands 28 degrees further on, so the
    // sweep trails behind it.
    c.StrokeLine({64, 104}, Turned({64, 42}, {64, 104}, 28.0f), 8.0f, Fill(kInk));
    c.FillCircle({64, 104}, 9.0f, Fill(kInk));
    for (const glm::vec2 drop : {glm::vec2(34, 46), glm::vec2(48, 36), glm::vec2(40, 62)})
        c.FillCircle(drop, 5.0f, Fill(kWhite));
}

void Tilt(Canvas& c) {
    const glm::vec2 centre{64, 74};
    std::vector<glm::vec2> phone{{34, 52}, {94, 52}, {94, 96}, {34, 96}};
    for (glm::vec2& p : phone)
        p = Turned(p, centre, -18.0f);
    c.FillPolygon(phone, Fill(kWhite));
    // The screen turns by the same -18 degrees about the same point, the phone's middle, so its
    // margins stay even while the right side is raised.
    std::vector<glm::vec2> screen{{40, 57}, {88, 57}, {88, 91}, {40, 91}};
    for (glm::vec2& p : screen)
        p = Turned(p, centre, -18.0f);
    c.FillPolygon(screen, Fill(kBlue));
    c.StrokeArc({64, 96}, 70.0f, 235.0f, 305.0f, 7.0f, Fill(kAmber));
    c.StrokePolyline({{18, 46}, {26, 34}, {38, 40}}, 6.0f, Fill(kAmber));
    c.StrokePolyline({{90, 40}, {102, 34}, {110, 46}}, 6.0f, Fill(kAmber));
}

SpriteSheet::Picture Outline() {
    Canvas c(kOutlineSize, kOutlineSize);
    const float s = static_cast<float>(kOutlineSize);
    c.StrokeRoundRect({3, 3}, {s - 3, s - 3}, 14.0f, 5.0f, Fill(kAmber));
    c.StrokeRoundRect({6.5f, 6.5f}, {s - 6.5f, s - 6.5f}, 11.0f, 1.5f,
                      Fill({1.0f, 0.95f, 0.7f, 0.6f}));
    // Packed here and not through Picture, which would set border and units to zero.
    return {"control_outline", kOutlineSize,   kOutlineSize,
            c.Bytes(),         kOutlineBorder, kOutlineUnits};
}

}  // namespace

std::vector<SpriteSheet::Picture> ControlsArt::All() {
    std::vector<SpriteSheet::Picture> all;
    all.push_back(
        Picture("control_throttle", 128, 192, [](Canvas& c) { Pedal(c, Shade(kGreen, 0.9f), 7); }));
    all.push_back(
        Picture("control_brake", 128, 192, [](Canvas& c) { Pedal(c, Shade(kRed, 0.9f), 4); }));
    all.push_back(Icon("control_steer_left", [](Canvas& c) { SteerButton(c, false); }));
    all.push_back(Icon("control_steer_right", [](Canvas& c) { SteerButton(c, true); }));
    all.push_back(Picture("control_wheel", 256, 256, Wheel));
    all.push_back(Icon("control_tilt", Tilt));
    all.push_back(Picture("control_tilt_marker", 32, 64, [](Canvas& c) {
        c.FillRoundRect({4, 4}, {28, 60}, 10.0f, Fill(kShadow));
        c.FillRoundRect({3, 2}, {27, 58}, 10.0f, Fill(kAmber));
        c.StrokeLine({15, 12}, {15, 48}, 3.0f, Fill(kInk));
    }));
    all.push_back(Picture("control_gear_gate", 96, 192, [](Canvas& c) {
        c.FillRoundRect({4, 6}, {94, 190}, 18.0f, Fill(kShadow));
        c.FillRoundRect({2, 2}, {92, 186}, 18.0f, Fill({0.15f, 0.17f, 0.21f, 0.95f}));
        c.StrokeRoundRect({3, 3}, {91, 185}, 17.0f, 2.0f, Fill(kPanelRim));
        c.FillRoundRect({40, 36}, {56, 152}, 8.0f, Fill({0.04f, 0.05f, 0.07f, 1.0f}));
    }));
    all.push_back(Icon("control_gear_knob", [](Canvas& c) {
        // The shaft goes first so that the knob covers its upper end.
        c.StrokeLine({64, 64}, {64, 126}, 16.0f, Fill(Shade(kSteel, 0.7f)));
        c.FillCircle({64, 50}, 40.0f, Fill(kShadow));
        c.FillCircle({64, 46}, 38.0f,
                     Canvas::Gradient({44, 14}, {84, 84}, {0.45f, 0.48f, 0.54f, 1.0f}, kRubber));
        c.FillCircle({52, 34}, 10.0f, Fill({1.0f, 1.0f, 1.0f, 0.25f}));
    }));
    all.push_back(Picture("control_stalk", 48, 128, [](Canvas& c) {
        c.FillRoundRect({16, 10}, {32, 126}, 8.0f, Fill(kShadow));
        c.FillRoundRect({15, 8}, {31, 124}, 8.0f,
                        Canvas::Gradient({15, 0}, {31, 0}, {0.4f, 0.43f, 0.48f, 1.0f}, kRubber));
        c.FillRoundRect({10, 4}, {36, 40}, 10.0f, Fill({0.24f, 0.26f, 0.3f, 1.0f}));
        c.StrokeLine({14, 22}, {32, 22}, 4.0f, Fill(kIndicatorGreen));
    }));
    all.push_back(Icon("control_indicator_left", [](Canvas& c) { Indicator(c, false); }));
    all.push_back(Icon("control_indicator_right", [](Canvas& c) { Indicator(c, true); }));
    all.push_back(Icon("control_hazard", [](Canvas& c) {
        c.FillPolygon({{64, 10}, {122, 112}, {6, 112}}, Fill(kShadow));
        // Red, white and red triangles stacked from large to small leave a white band.
        c.FillPolygon({{64, 6}, {120, 106}, {8, 106}}, Fill(kRed));
        c.FillPolygon({{64, 40}, {94, 92}, {34, 92}}, Fill(kWhite));
        c.FillPolygon({{64, 56}, {80, 84}, {48, 84}}, Fill(kRed));
    }));
    all.push_back(Icon("control_lights_off", [](Canvas& c) { Headlamp(c, 0); }));
    all.push_back(Icon("control_low_beam", [](Canvas& c) { Headlamp(c, 1); }));
    all.push_back(Icon("control_high_beam", [](Canvas& c) { Headlamp(c, 2); }));
    all.push_back(Icon("control_lights_knob", [](Canvas& c) {
        Disc(c, {0.3f, 0.33f, 0.38f, 1.0f});
        c.FillCircle({64, 64}, 34.0f, Fill(kRubber));
        // The mark reaches from 18 to 44 while the knob's top is at 30, so it crosses the knob's
        // edge and points up.
        c.StrokeLine({64, 18}, {64, 44}, 9.0f, Fill(kAmber));
    }));
    all.push_back(Icon("control_wipers", Wipers));
    all.push_back(Icon("control_horn", Horn));
    all.push_back(Outline());
    return all;
}
