/*
 * Places street names over the map picture by projecting their world positions through the map
 * camera. OnEnable makes the texts once from MapView's labels, so MapView::Build has to have run
 * before the first enable that finds a MapView. LateUpdate then walks texts_ and places_ by the
 * same index to decide visibility and position, and Shown reads back the result.
 */
#include "roads/view/MapLabels.h"

#include "platform/render/Camera.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roads/MapIcon.h"
#include "roads/view/MapView.h"

namespace {

constexpr glm::vec4 kNameColour{0.22f, 0.24f, 0.28f, 1.0f};
constexpr glm::vec2 kNameBox{150.0f, 16.0f};
/// About how wide a letter of a name is, canvas units.
constexpr float kCharWidth = 6.5f;

}  // namespace

void MapLabels::OnEnable() {
    if (!made_) Make();
}

void MapLabels::Make() {
    const MapView* map = FindObjectOfType<MapView>();
    // With no MapView yet, made_ stays false and the next enable tries again.
    if (!map) return;
    made_ = true;
    for (const MapView::Label& label : map->labels()) {
        GameObject* o = GameObject::Create("StreetName", transform());
        o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kNameBox);
        Text* text = o->AddComponent<Text>();
        text->raycastTarget = false;
        text->fontSize = kFontSize;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = kNameColour;
        text->SetText(label.text);
        o->SetActive(false);
        texts_.emplace_back(text);
        places_.push_back(label.position);
    }
}

void MapLabels::LateUpdate() {
    const GameObject* cameraObject = GameObject::Find(MapIcon::kMapCameraName);
    const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    const RectTransform* rect = GetComponent<RectTransform>();
    const bool readable = camera && rect && camera->orthographicSize <= kMostViewMetres;
    // Names that would overlap one shown before them are left out.
    std::vector<glm::vec2> placed;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        Text* text = texts_[i].Get();
        if (!text) continue;
        glm::vec3 at(0.0f);
        bool shown = readable;
        if (shown) {
            at = camera->WorldToViewportPoint(places_[i]);
            shown = at.x > kEdgeShare && at.x < 1.0f - kEdgeShare && at.y > kEdgeShare &&
                    at.y < 1.0f - kEdgeShare;
        }
        // A name already ruled out gets size zero, which also avoids reading a null rect. The
        // overlap loop below can only turn shown off, never on.
        const glm::vec2 size = shown ? rect->sizeDelta : glm::vec2(0.0f);
        // Viewport 0.5 is the picture's centre and maps to offset 0; x 0.75 on a width of 400
        // gives +100.
        const glm::vec2 place((at.x - 0.5f) * size.x, (at.y - 0.5f) * size.y);
        const glm::vec2 box(static_cast<float>(text->text().size()) * kCharWidth, kNameBox.y);
        for (const glm::vec2& other : placed) {
            // A name of 10 bytes counts as 65 units wide, so it is dropped when its centre is
            // under 65 across and under 16 up or down from one already placed. Earlier labels win.
            const glm::vec2 gap = glm::abs(place - other);
            if (gap.x < box.x && gap.y < box.y) shown = false;
        }
        GameObject* o = text->gameObject();
        if (o->activeSelf() != shown) o->SetActive(shown);
        if (!shown) continue;
        placed.push_back(place);
        o->GetComponent<RectTransform>()->anchoredPosition = place;
    }
}

std::vector<const Text*> MapLabels::Shown() const {
    std::vector<const Text*> shown;
    for (const ObjectPtr<Text>& text : texts_) {
        if (text && text->gameObject()->activeSelf()) shown.push_back(text.Get());
    }
    return shown;
}
