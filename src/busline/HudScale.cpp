/*
 * Recomputes the group's scale at start and again after each frame's updates, so a change of
 * screen size or dpi is picked up.
 */
#include "busline/HudScale.h"

#include <algorithm>

#include "menus/art/PanelKit.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

float HudScale::ScaleFor(float pixelsPerUnit, float dpi) {
    if (pixelsPerUnit <= 0.0f || dpi <= 0.0f) return 1.0f;
    const float textInches = static_cast<float>(PanelKit::kTextSize) * pixelsPerUnit / dpi;
    // A text 0.1 inch tall gives 1.2; one 0.05 inch tall would need 2.4 and is held at 1.25.
    return std::clamp(kLeastTextInches / textInches, 1.0f, kMostScale);
}

void HudScale::Start() {
    Apply();
}

void HudScale::LateUpdate() {
    Apply();
}

void HudScale::Apply() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    const float scale = ScaleFor(canvas->ScaleFactorFor(Input::ScreenSize()), Input::Dpi());
    if (transform().LocalScale().x != scale) transform().SetLocalScale({scale, scale, 1.0f});
}
