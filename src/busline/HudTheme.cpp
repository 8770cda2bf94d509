/*
 * Walks the pictures under a root and dresses those with no sprite and a pure white colour by what
 * their object is: selectable, filled gauge, page or plain. The pass runs again each frame; a
 * picture it has dressed no longer matches the test, so it is left alone from then on.
 */
#include "busline/HudTheme.h"

#include <glm/glm.hpp>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr glm::vec4 kUntouched{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kVeil{0.04f, 0.06f, 0.09f, 0.55f};
constexpr glm::vec4 kGauge{0.95f, 0.72f, 0.2f, 1.0f};
constexpr const char* kButtonSprite = "button";
constexpr const char* kGaugeSprite = "bar_fill";
constexpr const char* kPanelSprite = "panel";
/// A picture at least this big (reference pixels) is a page over the screen.
constexpr glm::vec2 kPageSize{1000.0f, 600.0f};

bool IsPage(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    const bool stretched = rect->anchorMin != rect->anchorMax;
    // Anchors that differ on one axis are enough, so a full-width strip is a page too; an
    // unstretched 1000 by 500 picture is not.
    return stretched || (rect->sizeDelta.x >= kPageSize.x && rect->sizeDelta.y >= kPageSize.y);
}

}  // namespace

void HudTheme::Apply(Transform& root) {
    for (Image* image : root.gameObject()->GetComponentsInChildren<Image>(true)) {
        if (!image->sprite.empty() || image->color != kUntouched) continue;
        const GameObject& object = *image->gameObject();
        // Tested first, so a screen-sized button gets the frame and not the veil.
        if (object.GetComponent<Selectable>()) {
            image->sprite = kButtonSprite;
            image->type = Image::Type::Sliced;
        } else if (image->type == Image::Type::Filled) {
            image->sprite = kGaugeSprite;
            image->color = kGauge;
        } else if (IsPage(object)) {
            image->color = kVeil;
        } else {
            image->sprite = kPanelSprite;
            image->type = Image::Type::Sliced;
        }
    }
}

void HudTheme::LateUpdate() {
    Apply(transform());
}
