/*
 * Paints the stretchable frames for panels and controls, each on a 64 pixel square, and returns
 * them as one list. Raised frames are lighter at the top and recessed ones darker there, which is
 * what makes them stand out or sink in. Every picture passes through one helper that adds the same
 * pixel border, so the corner art must fit within that border whatever the frame's size on screen.
 */
#include "menus/art/PanelArt.h"

#include <string>

#include "menus/art/ArtPalette.h"
#include "platform/render/SpriteCanvas.h"

namespace {

using ArtPalette::Shade;
using Paint = SpriteCanvas;

// With a 24 pixel border on both sides, 64 leaves a 16 pixel middle to stretch. Corner radii must
// stay within 24, or the curve would reach into the stretched part; the largest used here is 22.
constexpr int kFrame = 64;
/// Pixels of a frame's edge kept unstretched, and its drawn size in canvas
/// units.
constexpr float kBorder = 24.0f;
// The default only; rows, the badge and the bar's fill pass smaller values so that their corners
// suit thinner elements.
constexpr float kBorderUnits = 14.0f;

// `units` sets how large the border is drawn, while the border cut from the picture stays at
// kBorder.
SpriteSheet::Picture Sliced(const std::string& name, const SpriteCanvas& c, float units) {
    return {name, c.width(), c.height(), c.Bytes(), kBorder, units};
}

/// A rounded, lit-from-above frame of `colour` with an optional rim.
SpriteSheet::Picture Frame(const std::string& name, const glm::vec4& colour, float radius,
                           const glm::vec4& rim, float gloss, float units = kBorderUnits) {
    // `gloss` drives both the gradient and the highlight: 0.25 shades from 1.25 at the top to 0.85
    // at the bottom and gives the highlight an alpha of 0.255. A rim with zero alpha is skipped.
    SpriteCanvas c(kFrame, kFrame);
    const float s = static_cast<float>(kFrame);
    c.FillRoundRect({1, 2}, {s - 1, s - 0.5f}, radius, Paint::Solid({0.0f, 0.0f, 0.0f, 0.3f}));
    c.FillRoundRect({1, 1}, {s - 1, s - 2}, radius,
                    Paint::Gradient({0, 0}, {0, s}, Shade(colour, 1.0f + gloss),
                                    Shade(colour, 1.0f - gloss * 0.6f)));
    if (rim.w > 0.0f)
        c.StrokeRoundRect({2, 2}, {s - 2, s - 3}, radius - 1.0f, 1.6f, Paint::Solid(rim));
    // A highlight along the top edge.
    c.StrokeLine({radius, 3.5f}, {s - radius, 3.5f}, 1.2f,
                 Paint::Solid({1.0f, 1.0f, 1.0f, 0.18f + gloss * 0.3f}));
    return Sliced(name, c, units);
}

SpriteSheet::Picture Machine() {
    SpriteCanvas c(kFrame, kFrame);
    const float s = static_cast<float>(kFrame);
    const glm::vec4 metal{0.36f, 0.41f, 0.48f, 1.0f};
    c.FillRoundRect({0, 1}, {s, s}, 20.0f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.4f}));
    c.FillRoundRect({1, 0}, {s - 1, s - 2}, 20.0f,
                    Paint::Gradient({0, 0}, {0, s}, Shade(metal, 1.25f), Shade(metal, 0.7f)));
    // The dark line inside and the light line near the edge together suggest a bevel around the
    // body.
    c.StrokeRoundRect({6, 6}, {s - 6, s - 8}, 14.0f, 1.5f, Paint::Solid({0.0f, 0.0f, 0.0f, 0.35f}));
    c.StrokeRoundRect({2, 1.5f}, {s - 2, s - 3}, 19.0f, 1.2f,
                      Paint::Solid({1.0f, 1.0f, 1.0f, 0.25f}));
    c.Grain(0.05f, 21);
    return Sliced("machine", c, 20.0f);
}

SpriteSheet::Picture Recessed(const std::string& name, const glm::vec4& colour, float radius) {
    SpriteCanvas c(kFrame, kFrame);
    const float s = static_cast<float>(kFrame);
    // The gradient is the reverse of a raised frame's, 0.6 at the top to 1.1 at the bottom, and
    // the light line runs along the lower edge, so the surface looks sunken.
    c.FillRoundRect({1, 1}, {s - 1, s - 1}, radius,
                    Paint::Gradient({0, 0}, {0, s}, Shade(colour, 0.6f), Shade(colour, 1.1f)));
    c.StrokeRoundRect({1.5f, 1.5f}, {s - 1.5f, s - 1.5f}, radius, 2.0f,
                      Paint::Solid({0.0f, 0.0f, 0.0f, 0.45f}));
    c.StrokeLine({radius, s - 2.0f}, {s - radius, s - 2.0f}, 1.2f,
                 Paint::Solid({1.0f, 1.0f, 1.0f, 0.2f}));
    return Sliced(name, c, kBorderUnits);
}

// Without parameters this is an overload beside the palette's colour function of the same name;
// All calls both.
SpriteSheet::Picture Shade() {
    SpriteCanvas c(kFrame, kFrame);
    const float s = static_cast<float>(kFrame);
    for (int i = 0; i < 10; ++i) {
        // Each layer is inset 2 pixels more, from 0 to 18, with its radius falling from 22 to 4.
        // The faint layers add up towards the middle and give a soft edge. The whole fade ends
        // inside the 24 pixel border, so the stretched middle is evenly dark.
        const float inset = static_cast<float>(i) * 2.0f;
        c.FillRoundRect({inset, inset}, {s - inset, s - inset}, 22.0f - inset,
                        Paint::Solid({0.0f, 0.0f, 0.0f, 0.07f}));
    }
    return Sliced("shade", c, 18.0f);
}

}  // namespace

std::vector<SpriteSheet::Picture> PanelArt::All() {
    using namespace ArtPalette;
    // Zero alpha tells Frame to leave the rim out.
    const glm::vec4 none(0.0f);
    return {
        Frame("panel", kPanel, 14.0f, kPanelRim, 0.12f),
        Frame("row", kRow, 10.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.08f), 0.1f, 10.0f),
        Frame("row_active", Shade(kBlue, 0.75f), 10.0f, kSky, 0.15f, 10.0f),
        Frame("button", kBlue, 14.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 0.25f),
        Frame("button_go", kGreen, 14.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 0.25f),
        Frame("button_stop", kRed, 14.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 0.25f),
        Frame("button_plain", Shade(kGrey, 0.6f), 14.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.2f), 0.2f),
        Frame("badge", kWhite, 10.0f, none, 0.08f, 10.0f),
        Frame("card", glm::vec4(0.93f, 0.94f, 0.96f, 1.0f), 12.0f, none, 0.05f),
        Frame("bar_fill", kWhite, 8.0f, none, 0.2f, 8.0f),
        Recessed("screen", {0.12f, 0.22f, 0.2f, 1.0f}, 10.0f),
        Recessed("tray", {0.16f, 0.18f, 0.22f, 1.0f}, 12.0f),
        Recessed("bar", {0.1f, 0.12f, 0.15f, 0.9f}, 8.0f),
        Machine(),
        Shade(),
    };
}
