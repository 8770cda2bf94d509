#pragma once
#include <string>

#include "platform/ui/Graphic.h"

/// A picture (a sprite by name, or a plain colour when it has none) drawn in
/// the element's rectangle. A `Filled` image shows only `fillAmount` of
/// itself, the way gauges and timer bars do: a horizontal fill grows from the
/// left (`fillOrigin` 0) or the right (1), a vertical one from the bottom (0)
/// or the top (1), radial fills sweep clockwise or not from their origin.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// Sprite name as the content names it; empty draws the colour alone.
    std::string sprite;
    /// Material the view draws with; empty for the default (the greyed-out
    /// photo of a locked city uses another).
    std::string material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Edge or corner the fill starts from (see above).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Part shown by a filled image, 0…1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the fill, clamped to 0…1 (a NaN counts as 0).
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};
