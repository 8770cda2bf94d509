/*
 * Draws the coloured icons and passenger figures, each on its own square canvas. All lists them,
 * and every entry goes through Icon, which runs a small paint function and takes the finished
 * pixels. Shapes shared between icons live in helpers that paint straight onto the canvas they are
 * given, so call order decides what stays visible: shadows and discs first, details last. The y
 * axis points down, so angles turn clockwise from the right and -90° is straight up.
 */
#include "menus/art/IconArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using namespace ArtPalette;
using Paint = SpriteCanvas;
using Canvas = SpriteCanvas;

// The drawings use literal pixel coordinates for this size, with (64, 64) as the centre. Changing
// the constant alone would enlarge or crop the canvas without scaling what is on it.
constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// The canvas starts anew for each icon, so nothing carries over from one to the next. Bytes is
// read after the paint function has returned, when the picture is complete.
SpriteSheet::Picture Icon(const std::string& name, const std::function<void(Canvas&)>& paint) {
    Canvas c(kSize, kSize);
    paint(c);
    return {name, kSize, kSize, c.Bytes(), 0.0f, 0.0f};
}

// Paint and Canvas are both aliases of SpriteCanvas, so Paint::Paint is the canvas class's nested
// paint type, the same type Canvas::Paint would name.
Paint::Paint Fill(const glm::vec4& colour) {
    return Paint::Solid(colour);
}

/// A soft drop shadow under a disc-shaped icon.
void Backdrop(Canvas& c, const glm::vec4& colour) {
    // The shadow is 2 px larger than the disc and 3 px lower, so it shows mainly below: it reaches
    // y = 125 where the disc stops at 120. It has to be painted first, or it would darken the
    // disc.
    c.FillCircle({64, 67}, 58.0f, Fill({0.0f, 0.0f, 0.0f, 0.3f}));
    // Shaded from 1.15 at the top to 0.8 at the bottom. The disc covers the middle of the canvas,
    // so icons call Backdrop before drawing their symbol.
    c.FillCircle({64, 64}, 56.0f,
                 Paint::Gradient({64, 8}, {64, 120}, Shade(colour, 1.15f), Shade(colour, 0.8f)));
}

// Returns the ten corners of a five-pointed star, 36° apart, starting with the top point and
// alternating outer and inner radius. With centre (64, 64), outer 58 and inner 25, the first
// corner is (64, 6) and the second, at -54°, is about (79, 44). The inner radius must be the
// smaller for the points to face outwards.
std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * kPi / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return points;
}

/// A standing figure: head and a rounded body, `scale` 1 fills 100 px.
void Person(Canvas& c, glm::vec2 feet, float scale, const glm::vec4& colour) {
    // Every offset and thickness is multiplied by the scale and measured up from the feet, so the
    // figure grows upwards from a fixed spot. The head's top is 95 px above the feet at scale 1;
    // at 1.15 with feet at y = 124 it reaches about 15, still on the canvas.
    c.FillCircle(feet + glm::vec2(0.0f, -82.0f) * scale, 13.0f * scale, Fill(colour));
    c.FillRoundRect(feet + glm::vec2(-20.0f, -64.0f) * scale,
                    feet + glm::vec2(20.0f, -22.0f) * scale, 12.0f * scale, Fill(colour));
    // The legs start at -30, above the body's lower edge at -22, so the overlap leaves no gap at
    // the hips.
    c.StrokeLine(feet + glm::vec2(-9.0f, -30.0f) * scale, feet + glm::vec2(-9.0f, -2.0f) * scale,
                 11.0f * scale, Fill(colour));
    c.StrokeLine(feet + glm::vec2(9.0f, -30.0f) * scale, feet + glm::vec2(9.0f, -2.0f) * scale,
                 11.0f * scale, Fill(colour));
}

void Wheelchair(Canvas& c, const glm::vec4& colour) {
    c.FillCircle({58, 26}, 11.0f, Fill(colour));
    c.StrokePolyline({{56, 42}, {56, 72}, {84, 72}, {96, 98}}, 11.0f, Fill(colour));
    c.StrokeLine({56, 54}, {78, 54}, 9.0f, Fill(colour));
    // The wheel sweeps 250° and stays open from 350 round to 100, at the lower right, where the
    // figure's leg comes down to the footrest.
    c.StrokeArc({56, 84}, 28.0f, 100.0f, 350.0f, 8.0f, Fill(colour));
}

void Bus(Canvas& c, const glm::vec4& body) {
    c.FillRoundRect({14, 30}, {114, 92}, 10.0f, Fill(body));
    c.FillRoundRect({20, 38}, {92, 60}, 4.0f, Fill({0.75f, 0.88f, 0.98f, 1.0f}));
    c.FillRoundRect({96, 38}, {108, 74}, 3.0f, Fill({0.75f, 0.88f, 0.98f, 1.0f}));
    // The pillars reuse the body colour over one long pane, which splits it into three windows at
    // x = 44 and 68. They have to follow the glass to be seen.
    c.StrokeLine({44, 38}, {44, 60}, 3.0f, Fill(body));
    c.StrokeLine({68, 38}, {68, 60}, 3.0f, Fill(body));
    // The wheels are centred on the body's lower edge, y = 92, and painted after it, so the upper
    // half of each covers the body and the lower half hangs below.
    c.FillCircle({36, 92}, 12.0f, Fill(kInk));
    c.FillCircle({92, 92}, 12.0f, Fill(kInk));
    c.FillCircle({36, 92}, 5.0f, Fill(kGrey));
    c.FillCircle({92, 92}, 5.0f, Fill(kGrey));
}

void Door(Canvas& c, bool open) {
    const glm::vec4 frame{0.85f, 0.88f, 0.92f, 1.0f};
    const glm::vec4 glass{0.55f, 0.78f, 0.95f, 1.0f};
    c.FillRoundRect({26, 10}, {102, 120}, 8.0f, Fill({0.0f, 0.0f, 0.0f, 0.3f}));
    c.FillRoundRect({24, 8}, {104, 118}, 8.0f, Fill(frame));
    if (open) {
        // The amber fills the whole opening, then each glass leaf takes a 14 px strip at its side,
        // leaving 40 px clear between them. The two arrows point outwards, towards the leaves.
        c.FillRoundRect({30, 14}, {98, 114}, 4.0f, Fill(Shade(kAmber, 0.9f)));
        c.FillRoundRect({30, 14}, {44, 114}, 3.0f, Fill(glass));
        c.FillRoundRect({84, 14}, {98, 114}, 3.0f, Fill(glass));
        c.StrokePolyline({{56, 64}, {48, 64}}, 6.0f, Fill(kInk));
        c.StrokePolyline({{54, 56}, {47, 64}, {54, 72}}, 5.0f, Fill(kInk));
        c.StrokePolyline({{72, 64}, {80, 64}}, 6.0f, Fill(kInk));
        c.StrokePolyline({{74, 56}, {81, 64}, {74, 72}}, 5.0f, Fill(kInk));
    } else {
        // The two leaves, 32 px wide each, leave a 4 px gap around x = 64 for the seam, and the
        // handles sit 8 px to either side of it.
        c.FillRoundRect({30, 14}, {62, 114}, 3.0f, Fill(glass));
        c.FillRoundRect({66, 14}, {98, 114}, 3.0f, Fill(glass));
        c.StrokeLine({64, 14}, {64, 114}, 3.0f, Fill(Shade(frame, 0.6f)));
        c.StrokeLine({56, 60}, {56, 78}, 4.0f, Fill(Shade(frame, 0.5f)));
        c.StrokeLine({72, 60}, {72, 78}, 4.0f, Fill(Shade(frame, 0.5f)));
    }
}

}  // namespace

std::vector<SpriteSheet::Picture> IconArt::All() {
    std::vector<SpriteSheet::Picture> icons;
    icons.push_back(Icon("icon_day", [](Canvas& c) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4.0f;
            // Eight rays, 45° apart. They begin at radius 40 while the sun's disc ends at 30,
            // which keeps them detached from it.
            const glm::vec2 d(std::cos(a), std::sin(a));
            c.StrokeLine(glm::vec2(64) + d * 40.0f, glm::vec2(64) + d * 56.0f, 9.0f, Fill(kAmber));
        }
        c.FillCircle(
            {64, 64}, 30.0f,
            Paint::Gradient({40, 40}, {90, 90}, {1.0f, 0.88f, 0.4f, 1.0f}, Shade(kAmber, 0.95f)));
    }));
    icons.push_back(Icon("icon_night", [](Canvas& c) {
        const glm::vec4 moon{0.9f, 0.92f, 1.0f, 1.0f};
        std::vector<glm::vec2> crescent;
        for (int i = 0; i <= 40; ++i) {
            const float a = (-100.0f + 200.0f * static_cast<float>(i) / 40.0f) * kPi / 180.0f;
            crescent.push_back(glm::vec2(62, 64) + glm::vec2(std::cos(a), std::sin(a)) * 46.0f);
        }
        // The inner edge is walked backwards, from 100° to -100°, so the outline goes once round
        // the crescent instead of crossing itself. This curve is centred further left and squeezed
        // to 0.72 in width: at 0° the outer edge is at x = 108 and the inner at about 76, so the
        // moon is some 32 px thick there.
        for (int i = 40; i >= 0; --i) {
            const float a = (-100.0f + 200.0f * static_cast<float>(i) / 40.0f) * kPi / 180.0f;
            crescent.push_back(glm::vec2(44, 64) +
                               glm::vec2(std::cos(a) * 0.72f, std::sin(a)) * 44.0f);
        }
        c.FillPolygon(crescent, Fill(moon));
        c.FillPolygon(Star({30, 30}, 12.0f, 5.0f), Fill(moon));
    }));
    icons.push_back(Icon("icon_stop", [](Canvas& c) {
        c.StrokeLine({64, 60}, {64, 124}, 9.0f, Fill(kGrey));
        c.FillCircle({64, 46}, 42.0f, Fill({0.0f, 0.0f, 0.0f, 0.3f}));
        // The amber disc of radius 40 shows as a 9 px rim once the green one of 31 covers its
        // middle. The pole was painted earlier, so the sign hides its upper end.
        c.FillCircle({64, 44}, 40.0f, Fill(kAmber));
        c.FillCircle({64, 44}, 31.0f, Fill(kGreen));
        c.StrokePolyline({{50, 26}, {50, 62}}, 9.0f, Fill(kAmber));
        c.StrokePolyline({{78, 26}, {78, 62}}, 9.0f, Fill(kAmber));
        c.StrokePolyline({{50, 44}, {78, 44}}, 9.0f, Fill(kAmber));
    }));
    icons.push_back(Icon("icon_terminal", [](Canvas& c) {
        c.StrokeLine({30, 12}, {30, 122}, 9.0f, Fill(kGrey));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                const glm::vec2 at(34.0f + 16.0f * static_cast<float>(col),
                                   14.0f + 14.0f * static_cast<float>(row));
                // Cells of 16 by 14 px fill x from 34 to 114 and y from 14 to 70, exactly the
                // outline stroked below. An even sum of row and column gives white, so neighbours
                // alternate.
                c.FillRoundRect(at, at + glm::vec2(16.0f, 14.0f), 1.0f,
                                Fill((row + col) % 2 == 0 ? kWhite : kInk));
            }
        c.StrokeRoundRect({34, 14}, {114, 70}, 2.0f, 2.0f, Fill(kGrey));
    }));
    icons.push_back(Icon("icon_passengers", [](Canvas& c) {
        // The blue figure goes first so that the larger white one stands in front of it where they
        // overlap.
        Person(c, {84, 118}, 1.0f, Shade(kSky, 0.8f));
        Person(c, {46, 122}, 1.1f, kWhite);
    }));
    icons.push_back(Icon("icon_crash", [](Canvas& c) {
        c.FillPolygon(Star({64, 64}, 58.0f, 30.0f), Fill(kAmber));
        c.FillPolygon(Star({64, 64}, 40.0f, 20.0f), Fill(kRed));
        c.StrokeLine({64, 40}, {64, 70}, 11.0f, Fill(kWhite));
        c.FillCircle({64, 88}, 6.5f, Fill(kWhite));
    }));
    icons.push_back(Icon("icon_time", [](Canvas& c) {
        Backdrop(c, kWhite);
        c.StrokeCircle({64, 64}, 48.0f, 6.0f, Fill(kBlue));
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * kPi / 6.0f;
            const glm::vec2 d(std::cos(a), std::sin(a));
            c.StrokeLine(glm::vec2(64) + d * 36.0f, glm::vec2(64) + d * 42.0f, 4.0f, Fill(kInk));
        }
        c.StrokeLine({64, 64}, {64, 32}, 7.0f, Fill(kInk));
        c.StrokeLine({64, 64}, {88, 74}, 7.0f, Fill(kInk));
        c.FillCircle({64, 64}, 6.0f, Fill(kRed));
    }));
    icons.push_back(Icon("icon_ticket", [](Canvas& c) {
        c.FillRoundRect({10, 34}, {120, 98}, 8.0f, Fill({0.0f, 0.0f, 0.0f, 0.3f}));
        c.FillRoundRect({8, 30}, {118, 94}, 8.0f, Fill({0.98f, 0.96f, 0.9f, 1.0f}));
        c.FillRoundRect({8, 30}, {38, 94}, 8.0f, Fill(kBlue));
        // Seven dots, from y = 36 to 90, run beside the stub's right edge like a perforation; the
        // next step, 99, would fall below the ticket.
        for (int y = 36; y < 92; y += 9)
            c.FillCircle({40, static_cast<float>(y)}, 2.2f, Fill(kGrey));
        c.StrokeLine({52, 50}, {104, 50}, 6.0f, Fill(Shade(kGrey, 0.8f)));
        c.StrokeLine({52, 64}, {104, 64}, 6.0f, Fill(Shade(kGrey, 0.8f)));
        c.StrokeLine({52, 78}, {86, 78}, 6.0f, Fill(Shade(kGrey, 0.8f)));
    }));
    icons.push_back(Icon("icon_star", [](Canvas& c) {
        c.FillPolygon(Star({64, 68}, 58.0f, 25.0f), Fill({0.0f, 0.0f, 0.0f, 0.3f}));
        c.FillPolygon(
            Star({64, 64}, 58.0f, 25.0f),
            Paint::Gradient({64, 10}, {64, 110}, {1.0f, 0.9f, 0.45f, 1.0f}, Shade(kAmber, 0.85f)));
    }));
    icons.push_back(Icon("icon_star_empty", [](Canvas& c) {
        // Same centre and radii as the gold star in "icon_star", so the two outlines coincide when
        // one takes the other's place. The smaller dark star leaves a lighter border.
        c.FillPolygon(Star({64, 64}, 58.0f, 25.0f), Fill({0.3f, 0.34f, 0.4f, 0.9f}));
        c.FillPolygon(Star({64, 64}, 46.0f, 19.0f), Fill({0.18f, 0.21f, 0.26f, 0.9f}));
    }));
    icons.push_back(Icon("icon_lock", [](Canvas& c) {
        c.StrokeArc({64, 54}, 26.0f, 180.0f, 360.0f, 12.0f, Fill(kGrey));
        // The legs continue from the arc's ends at x = 64 - 26 and 64 + 26. They run to y = 64,
        // past the body's top at 60, so the body painted next hides their ends.
        c.StrokeLine({38, 54}, {38, 64}, 12.0f, Fill(kGrey));
        c.StrokeLine({90, 54}, {90, 64}, 12.0f, Fill(kGrey));
        c.FillRoundRect(
            {24, 60}, {104, 118}, 10.0f,
            Paint::Gradient({0, 60}, {0, 118}, Shade(kAmber, 1.05f), Shade(kAmber, 0.75f)));
        c.FillCircle({64, 84}, 9.0f, Fill(kInk));
        c.StrokeLine({64, 86}, {64, 102}, 7.0f, Fill(kInk));
    }));
    icons.push_back(Icon("icon_coin", [](Canvas& c) {
        const glm::vec4 gold{0.98f, 0.78f, 0.25f, 1.0f};
        c.FillCircle({64, 68}, 54.0f, Fill({0.0f, 0.0f, 0.0f, 0.3f}));
        c.FillCircle({64, 64}, 54.0f,
                     Paint::Gradient({20, 20}, {108, 108}, Shade(gold, 1.15f), Shade(gold, 0.7f)));
        c.StrokeCircle({64, 64}, 42.0f, 4.0f, Fill(Shade(gold, 0.65f)));
        c.FillPolygon(Star({64, 64}, 28.0f, 12.0f), Fill(Shade(gold, 0.6f)));
    }));
    icons.push_back(Icon("icon_door", [](Canvas& c) { Door(c, false); }));
    icons.push_back(Icon("icon_door_open", [](Canvas& c) { Door(c, true); }));
    icons.push_back(Icon("icon_kneel", [](Canvas& c) {
        Bus(c, kWhite);
        c.StrokeLine({6, 118}, {122, 118}, 5.0f, Fill(kGrey));
        // The arrow fits the space above the bus, whose roof is at y = 30: its tip is at 26, and
        // with half the stroke's width it stops just short.
        c.StrokePolyline({{64, 0}, {64, 22}}, 8.0f, Fill(kAmber));
        c.StrokePolyline({{52, 12}, {64, 26}, {76, 12}}, 7.0f, Fill(kAmber));
    }));
    icons.push_back(Icon("icon_ramp", [](Canvas& c) {
        Backdrop(c, kBlue);
        Wheelchair(c, kWhite);
    }));
    icons.push_back(Icon("icon_tick", [](Canvas& c) {
        Backdrop(c, kGreen);
        c.StrokePolyline({{36, 66}, {56, 86}, {94, 44}}, 13.0f, Fill(kWhite));
    }));
    icons.push_back(Icon("icon_tick_empty", [](Canvas& c) {
        c.StrokeCircle({64, 64}, 50.0f, 7.0f, Fill({0.55f, 0.6f, 0.68f, 0.9f}));
    }));
    icons.push_back(Icon("icon_length", [](Canvas& c) {
        c.FillRoundRect({8, 44}, {120, 84}, 6.0f, Fill(kAmber));
        for (int i = 0; i < 11; ++i) {
            // Eleven marks, 9.6 px apart, run from x = 16 to 112 across a bar from 8 to 120. Marks
            // 0, 5 and 10 reach down to y = 70, the others to 58.
            const float x = 16.0f + 9.6f * static_cast<float>(i);
            c.StrokeLine({x, 44}, {x, i % 5 == 0 ? 70.0f : 58.0f}, 3.0f, Fill(kInk));
        }
    }));
    icons.push_back(Icon("icon_level", [](Canvas& c) {
        std::vector<glm::vec2> shield{{64, 6}, {114, 24}, {108, 80}, {64, 122}, {20, 80}, {14, 24}};
        c.FillPolygon(shield,
                      Paint::Gradient({64, 0}, {64, 122}, Shade(kBlue, 1.2f), Shade(kBlue, 0.7f)));
        // The amber chevron repeats the white one 24 px lower, and both are narrow enough to stay
        // inside the shield as it tapers.
        c.StrokePolyline({{36, 72}, {64, 48}, {92, 72}}, 12.0f, Fill(kWhite));
        c.StrokePolyline({{36, 96}, {64, 72}, {92, 96}}, 12.0f, Fill(kAmber));
    }));
    icons.push_back(Icon("icon_bus", [](Canvas& c) { Bus(c, kAmber); }));
    icons.push_back(Icon("icon_arrow", [](Canvas& c) {
        std::vector<glm::vec2> arrow{{10, 44},  {70, 44}, {70, 14}, {120, 64},
                                     {70, 114}, {70, 84}, {10, 84}};
        c.FillPolygon(arrow, Paint::Gradient({0, 14}, {0, 114}, {1.0f, 0.7f, 0.3f, 1.0f},
                                             {0.92f, 0.45f, 0.15f, 1.0f}));
    }));
    icons.push_back(Icon("icon_light", [](Canvas& c) {
        c.FillRoundRect({34, 4}, {94, 124}, 16.0f, Fill(kInk));
        // Red alone is painted bright; the other two lamps get dark tints of their colours, so
        // they read as unlit.
        c.FillCircle({64, 30}, 17.0f, Fill(kRed));
        c.FillCircle({64, 64}, 17.0f, Fill({0.3f, 0.25f, 0.1f, 1.0f}));
        c.FillCircle({64, 98}, 17.0f, Fill({0.1f, 0.25f, 0.12f, 1.0f}));
    }));
    icons.push_back(Icon("icon_smile", [](Canvas& c) {
        Backdrop(c, kAmber);
        c.FillCircle({46, 52}, 7.0f, Fill(kInk));
        c.FillCircle({82, 52}, 7.0f, Fill(kInk));
        // From 20° to 160° the arc passes through 90°, the bottom of its circle, which curves the
        // mouth upwards at the ends.
        c.StrokeArc({64, 64}, 30.0f, 20.0f, 160.0f, 8.0f, Fill(kInk));
    }));
    icons.push_back(Icon("icon_exp", [](Canvas& c) {
        Backdrop(c, Shade(kBlue, 0.9f));
        c.FillPolygon(Star({64, 64}, 40.0f, 17.0f), Fill(kAmber));
    }));
    icons.push_back(Icon("icon_wheel", [](Canvas& c) {
        c.FillCircle({64, 64}, 60.0f, Fill({0.1f, 0.1f, 0.12f, 1.0f}));
        c.FillCircle({64, 64}, 34.0f, Fill({0.7f, 0.72f, 0.76f, 1.0f}));
        c.FillCircle({64, 64}, 12.0f, Fill({0.35f, 0.37f, 0.4f, 1.0f}));
    }));
    icons.push_back(Icon("icon_camera", [](Canvas& c) {
        c.FillRoundRect({10, 38}, {118, 108}, 14.0f, Fill(kWhite));
        c.FillRoundRect({38, 24}, {76, 42}, 6.0f, Fill(kWhite));
        c.FillCircle({64, 73}, 26.0f, Fill(kInk));
        c.FillCircle({64, 73}, 17.0f, Fill(Shade(kBlue, 1.1f)));
        c.FillCircle({98, 52}, 6.0f, Fill(kAmber));
    }));
    icons.push_back(Icon("icon_map", [](Canvas& c) {
        std::vector<glm::vec2> sheet{{12, 26},   {46, 14},  {82, 26},  {116, 14},
                                     {116, 102}, {82, 114}, {46, 102}, {12, 114}};
        c.FillPolygon(sheet, Fill(kWhite));
        // The folds join matching corners of the zigzag outline: x = 46 runs from 14 to 102 and x
        // = 82 from 26 to 114, so moving a corner means moving its fold.
        c.StrokeLine({46, 14}, {46, 102}, 4.0f, Fill(kGrey));
        c.StrokeLine({82, 26}, {82, 114}, 4.0f, Fill(kGrey));
        c.StrokePolyline({{22, 92}, {44, 70}, {70, 78}, {100, 40}}, 8.0f, Fill(kBlue));
        c.FillCircle({100, 40}, 10.0f, Fill(kRed));
    }));
    icons.push_back(Icon("passenger_normal", [](Canvas& c) {
        Person(c, {64, 124}, 1.15f, kWhite);
    }));
    icons.push_back(Icon("passenger_elderly", [](Canvas& c) {
        // Stands left of centre and slightly smaller than "passenger_normal", which leaves room
        // for the stick at x = 86; both share the ground line at y = 124.
        Person(c, {58, 124}, 1.1f, kWhite);
        c.StrokePolyline({{86, 124}, {86, 64}, {80, 56}}, 6.0f, Fill(kAmber));
    }));
    icons.push_back(Icon("passenger_wheelchair", [](Canvas& c) { Wheelchair(c, kWhite); }));
    return icons;
}
