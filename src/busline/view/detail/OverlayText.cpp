/*
 * Creates UI elements and texts in one shared style, and touches a text only when its value
 * differs, so overlays can call `Show` every frame.
 */
#include "busline/view/detail/OverlayText.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OverlayText {

GameObject* Element(Transform& parent, const char* name) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = kUiLayer;
    return o;
}

Text* Line(Transform& parent, const char* name, float top, float height, int size, bool bold,
           glm::vec4 color) {
    GameObject* o = Element(parent, name);
    // Stretched between the parent's top corners and 28 units narrower, 14 a side. The offset is
    // to the line's middle: top 6 and height 32 give -22.
    o->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0, -top - height * 0.5f}, {-28, height});
    Text* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

void Show(Text& text, const std::string& value) {
    if (text.text() != value) text.SetText(value);
}

}  // namespace OverlayText
