/*
 * Paints the profile faces in code: All walks the table of drivers and hands each row to
 * PaintDriver, which draws it on its own canvas and returns the pixels under the avatar's name.
 * Later strokes cover earlier ones and y grows downwards, so the order of the drawing calls
 * decides what lies in front.
 */
#include "menus/art/AvatarArt.h"

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using namespace ArtPalette;
using Paint = SpriteCanvas;

// The shapes below use fixed coordinates for this size, so changing it alone would not scale them.
constexpr int kSize = 128;

struct Driver {
    glm::vec4 backdrop;
    glm::vec4 skin;
    glm::vec4 hair;
    /// A driver's cap over the hair, or none.
    bool cap;
    /// Long hair down the sides, or short.
    bool longHair;
    bool glasses;
};

// Row i becomes the picture numbered i + 1. Profiles store those names, so reordering rows would
// change the face of an existing profile.
const Driver kDrivers[AvatarArt::kCount] = {
    {kBlue, {0.96f, 0.8f, 0.66f, 1.0f}, {0.35f, 0.22f, 0.12f, 1.0f}, true, false, false},
    {kGreen, {0.78f, 0.57f, 0.4f, 1.0f}, {0.1f, 0.08f, 0.07f, 1.0f}, false, true, false},
    {kRed, {0.55f, 0.37f, 0.25f, 1.0f}, {0.08f, 0.07f, 0.06f, 1.0f}, true, false, true},
    {kAmber, {0.98f, 0.85f, 0.74f, 1.0f}, {0.85f, 0.62f, 0.25f, 1.0f}, false, true, true},
    {{0.55f, 0.35f, 0.75f, 1.0f},
     {0.86f, 0.68f, 0.52f, 1.0f},
     {0.6f, 0.6f, 0.62f, 1.0f},
     false,
     false,
     true},
    {{0.2f, 0.62f, 0.66f, 1.0f},
     {0.42f, 0.28f, 0.2f, 1.0f},
     {0.12f, 0.1f, 0.1f, 1.0f},
     true,
     true,
     false},
};

SpriteSheet::Picture PaintDriver(int number, const Driver& d) {
    SpriteCanvas c(kSize, kSize);
    c.FillCircle({64, 66}, 60.0f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.3f}));
    c.FillCircle(
        {64, 64}, 58.0f,
        Paint::Gradient({64, 6}, {64, 122}, Shade(d.backdrop, 1.2f), Shade(d.backdrop, 0.75f)));
    // Shoulders in the uniform's jacket, a collar and tie.
    c.FillRoundRect({22, 96}, {106, 140}, 26.0f, Paint::Solid(Shade(kInk, 2.2f)));
    c.FillPolygon({{52, 96}, {76, 96}, {64, 114}}, Paint::Solid(kWhite));
    c.FillPolygon({{61, 100}, {67, 100}, {66, 116}, {62, 116}}, Paint::Solid(kRed));
    // Painted before neck and face, so that it stays behind them.
    if (d.longHair) c.FillRoundRect({36, 38}, {92, 98}, 22.0f, Paint::Solid(d.hair));
    c.FillRoundRect({58, 80}, {70, 96}, 4.0f, Paint::Solid(Shade(d.skin, 0.9f)));
    c.FillCircle({64, 60}, 26.0f, Paint::Solid(d.skin));
    // Eyes, brows and a smile.
    for (float x : {54.0f, 74.0f}) {
        c.FillCircle({x, 58}, 3.2f, Paint::Solid(kInk));
        c.StrokeLine({x - 5, 50}, {x + 5, 50}, 2.4f, Paint::Solid(Shade(d.hair, 0.9f)));
    }
    // With y down, 30 to 150 degrees passes under the centre, lowest at (64, 76), which makes a
    // smile.
    c.StrokeArc({64, 66}, 10.0f, 30.0f, 150.0f, 2.6f, Paint::Solid(Shade(d.skin, 0.55f)));
    if (d.glasses) {
        for (float x : {54.0f, 74.0f})
            c.StrokeCircle({x, 58}, 7.0f, 2.0f, Paint::Solid(kInk));
        // The lenses' inner edges lie at 54 + 7 = 61 and 74 - 7 = 67, so the bridge spans the gap
        // between them.
        c.StrokeLine({61, 58}, {67, 58}, 2.0f, Paint::Solid(kInk));
    }
    if (d.cap) {
        c.FillRoundRect({36, 26}, {92, 44}, 8.0f, Paint::Solid(Shade(kBlue, 0.55f)));
        c.FillRoundRect({34, 40}, {98, 47}, 3.0f, Paint::Solid(kInk));
        c.FillCircle({64, 33}, 4.0f, Paint::Solid(kAmber));
    } else {
        c.FillRoundRect({38, 30}, {90, 46}, 12.0f, Paint::Solid(d.hair));
    }
    return {AvatarArt::Name(number), kSize, kSize, c.Bytes(), 0.0f, 0.0f};
}

}  // namespace

std::string AvatarArt::Name(int number) {
    return "avatar_" + std::to_string(number);
}

std::vector<SpriteSheet::Picture> AvatarArt::All() {
    std::vector<SpriteSheet::Picture> pictures;
    for (int i = 0; i < kCount; ++i)
        pictures.push_back(PaintDriver(i + 1, kDrivers[i]));
    return pictures;
}
