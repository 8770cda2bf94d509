#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/UIRect.h"

/// The root of a UI tree drawn over the screen. Everything below the
/// canvas's object is laid out in its canvas units and drawn in tree order
/// (later siblings on top); canvases are stacked by `sortingOrder`, higher on
/// top, equal orders in scene order. A Canvas below another canvas is a plain
/// grouping element of the outer one.
///
/// The canvas's own rectangle is the whole screen in canvas units: with
/// `ScaleWithScreenSize` the reference resolution is scaled to the screen,
/// matching its width (`matchWidthOrHeight` 0), its height (1) or a blend in
/// between (the usual logarithmic blend); with `ConstantPixelSize` one unit
/// is `scaleFactor` pixels.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// Canvas size the layout was authored for, units.
    glm::vec2 referenceResolution = kReferenceResolution;
    /// 0 matches the screen width, 1 its height.
    float matchWidthOrHeight = 0.0f;
    /// Pixels per unit with `ConstantPixelSize`.
    float scaleFactor = 1.0f;

    /// Pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactorFor(const glm::vec2& screenSize) const;
    /// The canvas's rectangle in its own units: (0, 0) to screen ÷ scale.
    UIRect RootRect(const glm::vec2& screenSize) const;
    /// True when no Canvas sits above this one.
    bool IsRootCanvas() const;
};
